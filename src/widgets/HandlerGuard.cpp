// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "widgets/HandlerGuard.h"

#include "conversion/NumberErrors.h"
#include "qttext/QtText.h"

#include <QDebug>
#include <exception>
#include <new>

namespace brelvix {

namespace {

// Runs handlers so that what they throw becomes a message for a presenter. The shared one is a
// static made on first use, which writes to the critical log until SetErrorPresenter replaces it.
TErrorPresenter& Presenter() {
    static TErrorPresenter presenter = [](const QString& message) {
        qCritical().noquote() << message;
    };
    return presenter;
}

} // namespace

void SetErrorPresenter(TErrorPresenter presenter) {
    Presenter() = std::move(presenter);
}

void PresentError(const QString& message) {
    Presenter()(message);
}

bool RunHandler(const std::function<void()>& handler) noexcept {
    return RunHandler(handler, PresentError);
}

// The presenter must not throw: it is called from a catch clause of a noexcept function, so its
// exception would end the program.
bool RunHandler(const std::function<void()>& handler, const TErrorPresenter& presenter) noexcept {
    try {
        handler();
        return true;
    } catch (const TProgramError& e) {
        presenter(QString::fromStdU16String(e.Message()));
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its clause has to stand before that one.
        presenter(QStringLiteral("Zu wenig Arbeitsspeicher"));
    } catch (const std::exception& e) {
        presenter(QString::fromUtf8(e.what()));
    } catch (...) {
        presenter(QString());
    }
    return false;
}

} // namespace brelvix
