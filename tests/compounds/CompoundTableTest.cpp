// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundTable.h"
#include "CompoundTestSupport.h"
#include "compounds/CompoundListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace brelvix;

namespace {

// The names as a list shows them.
std::vector<QString> Names(const TCompoundTable& table) {
    std::vector<QString> names;
    for (int i = 0; i < table.Count(); ++i) {
        names.push_back(table.NameAt(i).toString());
    }
    return names;
}

std::vector<QString> Names(const TCompoundListModel& model) {
    std::vector<QString> names;
    for (int i = 0; i < model.rowCount(); ++i) {
        // With no role given, data() is asked for Qt::DisplayRole, so these are the texts a view
        // would paint, in row order.
        names.push_back(model.data(model.index(i)).toString());
    }
    return names;
}

// Names compare without case, so ALPHA ties with alpha at 0 and lands behind it at 1, pushing Beta
// to 2. The empty name sorts first and shifts them all, which is why ALPHA's weight 4 is then
// found at index 2.
TEST(CompoundTable, InsertGoesBehindEveryEqualName) {
    TCompoundTable table;
    table.Assign({{"Gamma", 3}, {"alpha", 1}});
    EXPECT_EQ(table.Insert({"Beta", 2}), 1);
    EXPECT_EQ(table.Insert({"ALPHA", 4}), 1);
    EXPECT_EQ(table.Insert({"", 0}), 0);
    EXPECT_EQ(Names(table), (std::vector<QString>{"", "alpha", "ALPHA", "Beta", "Gamma"}));
    EXPECT_EQ(table.At(2).mw, 4);
}

TEST(CompoundTable, AssignSortsStablyByName) {
    TCompoundTable table;
    table.Assign({{"b", 1}, {"B", 2}, {"a", 3}, {"b", 4}});
    // b, B and b tie, so they keep the order they were given in: weights 1, 2, 4.
    EXPECT_EQ(table.Entries(), (std::vector<TCompound>{{"a", 3}, {"b", 1}, {"B", 2}, {"b", 4}}));
}

TEST(CompoundTable, FindExactCountsCaseAndBlanks) {
    TCompoundTable table;
    table.Assign({{"Salt", 1}, {"salt", 2}, {"Salt ", 3}});
    EXPECT_EQ(table.FindExact(u"salt"), 1);
    EXPECT_EQ(table.FindExact(u"Salt"), 0);
    EXPECT_EQ(table.FindExact(u"Salt "), 2);
    // SALT ties with two entries when sorting, but the exact search needs the same case and
    // length.
    EXPECT_EQ(table.FindExact(u"SALT"), std::nullopt);
    EXPECT_EQ(table.FindExact(u""), std::nullopt);
}

TEST(CompoundTable, ViewsHearOfEveryChange) {
    TCompoundTable table;
    TCompoundListModel model(table);
    // The spies must be connected before the first change, as a spy records only signals sent
    // after its creation.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    table.Assign({{"a", 1}, {"c", 3}});
    table.Insert({"b", 2});
    table.Remove(0);
    // Row 0 is b by now, since a has just been removed.
    table.SetWeight(0, 7);
    model.Refresh();
    EXPECT_EQ(reset.count(), 2);
    ASSERT_EQ(inserted.count(), 1);
    // Argument 1 of rowsInserted and rowsRemoved is the first row affected; argument 0 is the
    // parent index.
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(Names(model), (std::vector<QString>{"b", "c"}));
    EXPECT_EQ(table.At(0).mw, 7);
}

// Qt's model tester reports a broken model contract (rows announced but not there, a reset
// that leaves stale indexes) as warnings; collect them for the test to look at.
QStringList modelWarnings;

// Qt takes a plain function pointer as message handler, so the texts go to a variable outside the
// test.
void CollectModelWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        modelWarnings << text;
    }
}

TEST(CompoundTable, KeepsTheItemModelContractThroughEveryChange) {
    TCompoundTable table;
    TCompoundListModel model(table);
    modelWarnings.clear();
    // The handler is process-wide, so the previous one has to be put back before the test ends.
    const QtMessageHandler previous = qInstallMessageHandler(CollectModelWarning);
    {
        // Warning mode reports through the message handler instead of aborting. The inner scope
        // destroys the tester while the collecting handler is still installed.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        table.Assign({{"Urea", 60.06}, {"Glycine", 75.07}, {"acetone", 58.08}});
        table.Insert({"Benzene", 78.11});
        table.Insert({"", 0});
        table.Insert({"zinc", 65.38});
        // The order is now "", acetone, Benzene, Glycine, Urea, zinc: this changes acetone, and
        // the two removals take the first and last rows.
        table.SetWeight(1, 58.1);
        table.Remove(0);
        table.Remove(table.Count() - 1);
        model.Refresh();
        // Emptying the table first makes the next insert go into a model without rows.
        table.Assign({});
        table.Insert({"Only", 1});
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(modelWarnings.isEmpty()) << modelWarnings.join(u'\n').toStdString();
    EXPECT_EQ(Names(model), (std::vector<QString>{"Only"}));
}

TEST(TextComparison, IgnoresCaseButNotAccentsInTheGermanLocale) {
    const TTextComparison german{QLocale(QLocale::German, QLocale::Germany)};
    EXPECT_TRUE(german.Equal(u"Natriumchlorid", u"NATRIUMCHLORID"));
    // By code point Ä would come after B, and b after C.
    EXPECT_TRUE(german.Less(u"Äpfelsäure", u"Bernsteinsäure"));
    EXPECT_TRUE(german.Less(u"b", u"C"));
    EXPECT_FALSE(german.Equal(u"Ester", u"Éster"));
}

TEST(TextComparison, CAndPosixLocalesSortLinguisticallyLikeGerman) {
    const std::vector<QString> names = {"Zinc", "Äpfel", "apfel", "Öl", "Oxalat",
                                        "Bor",  "éther", "Ether", "Zn"};
    auto sorted = [&names](const TTextComparison& comparison) {
        std::vector<QString> order = names;
        std::stable_sort(order.begin(), order.end(),
                         [&](const QString& a, const QString& b) { return comparison.Less(a, b); });
        return order;
    };
    const auto german = sorted(TTextComparison{QLocale(QLocale::German, QLocale::Germany)});
    // Accents only break ties between equal letters: Öl precedes Oxalat because l precedes x. The
    // input has Äpfel before apfel and éther before Ether, so a stable sort that treated them as
    // equal would fail here.
    EXPECT_EQ(german, (std::vector<QString>{"apfel", "Äpfel", "Bor", "Ether", "éther", "Öl",
                                            "Oxalat", "Zinc", "Zn"}));
    EXPECT_EQ(sorted(TTextComparison{QLocale::c()}), german);
    EXPECT_EQ(sorted(TTextComparison{QLocale(QStringLiteral("POSIX"))}), german);
}

TEST(TextComparison, CLocaleStillIgnoresCase) {
    const TTextComparison c{QLocale::c()};
    // Only letter case differs; the tab and the digit behind it take part in the comparison too.
    EXPECT_TRUE(c.Equal(u"dna (DOUBLE-stranded)\t0", u"DNA (double-stranded)\t0"));
    EXPECT_TRUE(c.Less(u"A", u"b"));
    EXPECT_TRUE(c.Less(u"b", u"C"));
}

} // namespace
