// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The program's start and end still include this from the window's folder; it lives with
// the widgets both windows share.
#include "widgets/Pictures.h"
