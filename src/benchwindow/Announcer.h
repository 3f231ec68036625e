// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

namespace brelvix {

// What a screen reader says of its own accord: a new result, an error, a status message.
// Qt 6.4 has no announcement event and no live regions, so this is a status object of the
// role a notification has (AT-SPI "notification") that takes the text and is shown anew,
// which AT-SPI sends as object:state-changed:showing with the text as its name. It takes no
// room and no focus.
class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget* parent);

    void Announce(const QString& text);
    const QString& Text() const { return text_; }

private:
    QString text_;
};

} // namespace brelvix
