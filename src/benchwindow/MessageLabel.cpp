// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/MessageLabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace brelvix {

namespace {

// At an average character 7 pixels wide the hint is 24 * 7 = 168 pixels and the minimum 8 * 7 = 56
// plus the margins, whatever the text.
constexpr int kHintCharacters = 24;
constexpr int kMinimumCharacters = 8;

} // namespace

TMessageLabel::TMessageLabel(int maxLines, QWidget* parent) : QLabel(parent), maxLines_(maxLines) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TMessageLabel::SetMessage(const QString& text) {
    if (text == this->text()) {
        return;
    }
    // The label, tooltip and description change together, so the whole text can still be read
    // where the drawn lines are elided.
    setText(text);
    setToolTip(text);
    setAccessibleDescription(text);
    // The height follows the text, so the layout has to ask for it again.
    updateGeometry();
}

QStringList TMessageLabel::ShownLines(int width) const {
    QStringList shown;
    const QString full = text();
    if (full.isEmpty() || width <= 0) {
        return shown;
    }
    // Each paragraph on lines of its own, as a line break in a message asks.
    const QStringList paragraphs = full.split(QLatin1Char('\n'));
    const QFontMetrics metrics = fontMetrics();
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        QTextLayout layout(paragraphs[p], font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width is what breaks the line: its start and length mean nothing before
            // this.
            line.setLineWidth(width);
            // With maxLines_ 3, two lines are already taken here and the third must hold
            // everything left.
            if (shown.size() == maxLines_ - 1) {
                // The last line holds what is left, of this paragraph and those after it.
                QString rest = paragraphs[p].mid(line.textStart());
                for (qsizetype q = p + 1; q < paragraphs.size(); ++q) {
                    rest += QLatin1Char(' ') + paragraphs[q];
                }
                // A rest that fits comes back unchanged, so a text of just maxLines_ lines gets no
                // ellipsis.
                shown << metrics.elidedText(rest, Qt::ElideRight, width);
                layout.endLayout();
                return shown;
            }
            shown << paragraphs[p].mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return shown;
}

QSize TMessageLabel::sizeHint() const {
    const QSize minimum = minimumSizeHint();
    const int width = fontMetrics().averageCharWidth() * kHintCharacters;
    return {width, qMax(minimum.height(), heightForWidth(width))};
}

QSize TMessageLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * kMinimumCharacters + margins.left() +
                margins.right(),
            text().isEmpty() ? 0 : fontMetrics().height() + margins.top() + margins.bottom()};
}

// Counts the lines ShownLines() gives for the width inside the margins, the same lines
// paintEvent() draws. Three lines at a spacing of 16 with margins of 2 above and below make 52. No
// lines give 0, margins left out, so an empty message takes no room.
int TMessageLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const auto lines =
        static_cast<int>(ShownLines(width - margins.left() - margins.right()).size());
    return lines == 0 ? 0 : lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}

// Draws in place of QLabel, whose own painting knows nothing of the line limit. Each line is
// already broken or elided, hence TextSingleLine.
void TMessageLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    int y = room.top();
    for (const QString& line : ShownLines(room.width())) {
        painter.drawText(QRect(room.left(), y, room.width(), fontMetrics().lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += fontMetrics().lineSpacing();
    }
}

} // namespace brelvix
