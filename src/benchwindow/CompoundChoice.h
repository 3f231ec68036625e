// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchCompounds.h"
#include "benchwindow/BenchPage.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace brelvix {

class TComboBox;
class TMessageLabel;

// The compound of a solution and where its weight comes from: a compound of the user's file
// (with type-ahead over the whole list; those without a weight are not offered), a formula (its
// weight shown as it is typed) or a weight typed in. The weight used and its source stay in view.
class TCompoundChoice : public QObject {
    Q_OBJECT

public:
    enum TSource { CompoundFile, Formula, TypedWeight };

    // Adds its rows and fields to the page.
    TCompoundChoice(TBenchPage& page, TBenchCompounds& compounds);

    TComboBox* NameList() const { return nameList_; }
    QComboBox* SourceList() const { return sourceList_; }

private:
    TSource Source() const;
    void ShowWeightUsed();
    QString WeightBeforeAnswer() const;

    TBenchPage& page_;
    TBenchCompounds& compounds_;
    TComboBox* nameList_;
    QComboBox* sourceList_;
    QLineEdit* formula_;
    QLineEdit* weight_;
    TMessageLabel* weightUsed_;
};

} // namespace brelvix
