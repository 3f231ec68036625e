// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundFilePlace.h"
#include "compounds/CompoundFileSession.h"
#include "labcalc/CompoundWeights.h"

#include <QObject>
#include <QString>
#include <optional>

namespace brelvix {

// The user's compound file as the bench calculations use it: loaded once for the compound
// list and the weights, never saved from here; a new compound goes in by a save of its own.
class TBenchCompounds : public QObject {
    Q_OBJECT

public:
    explicit TBenchCompounds(TCompoundFilePlace place);

    // Loads the file; a failure is kept as LoadError() and the list stays empty.
    void Open();
    const QString& LoadError() const { return loadError_; }
    const QString& Path() const { return session_.Path(); }
    TCompoundTable& Table() { return session_.Table(); }

    // The weights as the calculations ask them: the name as stored, or equal to a stored
    // name letter case aside, as the tool finds it. A name not in the file gets no close
    // names: the list beside the field offers those as the user types, and a search through
    // every name at each keystroke would be too slow for a large file.
    TCompoundWeightSource Source() {
        return
            [this](std::u16string_view name) -> const TCompoundWeight& { return WeightOf(name); };
    }
    const TCompoundWeight& WeightOf(std::u16string_view name);

    // Adds a compound to the file at once, through the locked save that keeps what other
    // programs saved (an open main window's close keeps this one too), and to the list.
    // Returns what happened, for the user: an error, or that the name is there already.
    struct TAddition {
        bool added = false;
        QString message;
    };
    TAddition Add(const QString& name, double mw);

signals:
    // A compound went into the file and the list.
    void compoundAdded();

private:
    TCompoundFilePlace place_;
    TCompoundFileSession session_;
    QString loadError_;
    TCompoundWeight answer_;
};

} // namespace brelvix
