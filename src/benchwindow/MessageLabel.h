// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace brelvix {

// A text whose length the window never follows: a message beside a field, the weight used,
// the compound file's place. It wraps within the width the layout gives it, at word
// boundaries or, in a word too long for a line (10,000 pasted digits), anywhere; what does
// not fit in its lines is elided with "…", and the whole text is its tooltip and its
// accessible description. Its size hints stay a few words wide, so no text can widen the
// window past its screen.
class TMessageLabel : public QLabel {
    Q_OBJECT

public:
    explicit TMessageLabel(int maxLines, QWidget* parent = nullptr);

    // Sets the text, and the tooltip and description with it; nothing when it is the same.
    void SetMessage(const QString& text);
    // The lines as they are drawn at this width.
    QStringList ShownLines(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maxLines_;
};

} // namespace brelvix
