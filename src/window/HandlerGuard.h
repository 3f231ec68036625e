// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <functional>

namespace brelvix {

// Where an error that leaves a handler goes: the application's error report. The
// application installs its message box here; tests install a recorder.
using TErrorPresenter = std::function<void(const QString& message)>;
void SetErrorPresenter(TErrorPresenter presenter);
void PresentError(const QString& message);

// Runs one handler. An error that escapes it is reported and the rest of the handler is
// skipped; the program goes on. Errors never cross Qt's own frames, which are built
// without exception support. Returns whether the handler ran to its end.
bool RunHandler(const std::function<void()>& handler) noexcept;
// The same with the error going to `presenter` instead of the application's error report.
bool RunHandler(const std::function<void()>& handler, const TErrorPresenter& presenter) noexcept;

} // namespace brelvix
