// The card layout's filter: the tree written as filter text and caption, the text evaluated by a client
// table, change notification, and the filter builder through the dialog service and as a dialog.
#include "platform/cardview/TCardLayoutView.h"
#include "platform/cardview/TFilterBuilderDialog.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {
using Op = TFilterOperator;

// Each entry is item name, field name, caption. Conditions refer to the item name, the filter text
// uses the field name and the caption text the caption. Only itNote has a field and a caption that
// differ, so it is the one that shows a mix-up of the two.
const QList<TFilterItem> kItems = {{"itAcc", "Acceleration max", "Acceleration max"},
                                   {"itTot", "ToT total", "ToT total"},
                                   {"itNote", "Note", "Remark"}};

// The texts are the display form of the values and may be left out; the caption is then written
// from the values themselves, as 2.5 in the "and of two" case.
TFilterNode Cond(const char *item, Op op, const QVariantList &values, const QStringList &texts = {})
{
    return TFilterNode::Condition(QLatin1String(item), op, values, texts);
}

// One tree with the filter text and the caption expected from it; the name only labels a failure.
struct TextCase
{
    const char *name;
    TFilterNode root;
    const char *text;
    const char *caption;
};

// The outermost group of a filter. Conditions are joined by And unless a case asks for Or.
TFilterNode Root(std::initializer_list<TFilterNode> children,
                 TFilterBoolOperator op = TFilterBoolOperator::And)
{
    TFilterNode r = TFilterNode::Group(op);
    r.Children = children;
    return r;
}

// Counts the change signals of one view. The connected lambda holds this object's address, so a
// counter must not be copied or moved, and it must still exist whenever the view reports a change.
// Create it after the set-up steps that should not be counted.
struct ChangeCounter
{
    int n = 0;
    explicit ChangeCounter(TCardLayoutView &v)
    {
        QObject::connect(&v, &TCardLayoutView::FilterChanged, [this] { ++n; });
    }
    int count() const { return n; }
};

// The negation belongs to the group as a whole, so it is written as NOT before the bracketed
// children.
TFilterNode NotGroup(std::initializer_list<TFilterNode> children, TFilterBoolOperator op)
{
    TFilterNode g = Root(children, op);
    g.Not = true;
    return g;
}
} // namespace

TEST(CardFilterText, TreesGiveTextAndCaption)
{
    // The cases pin down the edges of the writing: 6.0 is written as 6, a quote inside a string is
    // doubled in the filter text but not in the caption, and a group without children disappears
    // together with its operator, so no stray OR remains. Nested groups get brackets, the root
    // does not.
    const TextCase cases[] = {
        {"empty", Root({}), "", ""},
        {"one condition", Root({Cond("itAcc", Op::GreaterEqual, {6.0}, {"6"})}), "[Acceleration max] >= 6",
         "Acceleration max >= 6"},
        {"and of two", Root({Cond("itAcc", Op::Greater, {2.5}), Cond("itTot", Op::Less, {10})}),
         "[Acceleration max] > 2.5 AND [ToT total] < 10", "Acceleration max > 2.5 and ToT total < 10"},
        {"between", Root({Cond("itTot", Op::Between, {1, 3}, {"1", "3"})}), "[ToT total] BETWEEN 1 AND 3",
         "ToT total between 1 and 3"},
        {"in list", Root({Cond("itTot", Op::NotInList, {1, 2, 4})}), "[ToT total] NOT IN (1, 2, 4)",
         "ToT total not in (1, 2, 4)"},
        {"quoted text", Root({Cond("itNote", Op::Like, {QString("it's%")})}), "[Note] LIKE 'it''s%'",
         "Remark like it's%"},
        {"blank", Root({Cond("itNote", Op::Null, {})}), "[Note] IS NULL", "Remark is blank"},
        {"nested or, negated",
         Root({Cond("itAcc", Op::GreaterEqual, {6.0}),
               NotGroup({Cond("itTot", Op::Equal, {1}), Cond("itTot", Op::Equal, {2})},
                        TFilterBoolOperator::Or)}),
         "[Acceleration max] >= 6 AND NOT ([ToT total] = 1 OR [ToT total] = 2)",
         "Acceleration max >= 6 and not (ToT total = 1 or ToT total = 2)"},
        {"empty group left out", Root({Root({}), Cond("itAcc", Op::Less, {1})}, TFilterBoolOperator::Or),
         "[Acceleration max] < 1", "Acceleration max < 1"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilterTextOf(c.root, kItems).toStdString(), c.text);
        EXPECT_EQ(FilterCaptionOf(c.root, kItems).toStdString(), c.caption);
    }
}

TEST(CardFilterText, RefusesUnknownItemsAndWrongValueCounts)
{
    // Three ways to be refused: an item missing from the list, BETWEEN with one value instead of
    // two, and a list operator with no value at all. Each throws instead of giving a text that a
    // table could not evaluate.
    EXPECT_THROW(FilterTextOf(Root({Cond("itNone", Op::Equal, {1})}), kItems), std::invalid_argument);
    EXPECT_THROW(FilterTextOf(Root({Cond("itTot", Op::Between, {1})}), kItems), std::invalid_argument);
    EXPECT_THROW(FilterTextOf(Root({Cond("itTot", Op::InList, {})}), kItems), std::invalid_argument);
}

TEST(CardFilterText, ClientTableEvaluatesTheText)
{
    TClientDataSet t{nullptr, "Cards"};
    t.FieldDefs().Add("ID", TFieldType::ftInteger, true);
    t.FieldDefs().Add("Acceleration max", TFieldType::ftSingle, true);
    t.FieldDefs().Add("ToT total", TFieldType::ftSingle, true);
    t.FieldDefs().Add("Note", TFieldType::ftString);
    t.CreateDataSet();
    const struct
    {
        int id;
        float acc, tot;
        const char *note;
    } rows[] = {{0, 7.0f, 1, nullptr}, {1, 3.0f, 2, "it's"}, {2, 8.0f, 3, nullptr}, {3, 6.0f, 2, "ok"}};
    for (const auto &r : rows) {
        t.Append();
        t.FieldByName("ID").SetAsInteger(r.id);
        t.FieldByName("Acceleration max").SetAsFloat(r.acc);
        t.FieldByName("ToT total").SetAsFloat(r.tot);
        // A null note is never assigned, so the field of rows 0 and 2 stays null, which the IS
        // NULL check at the end needs.
        if (r.note)
            t.FieldByName("Note").SetAsString(r.note);
        t.Post();
    }
    // Applies a tree as the table's filter and returns the IDs of the rows that pass, in table
    // order. Filtering is switched off while the text is replaced, so each call starts from the
    // whole table and not from the previous result.
    const auto ids = [&](const TFilterNode &root) {
        t.SetFiltered(false);
        t.SetFilter(FilterTextOf(root, kItems));
        t.SetFiltered(true);
        QList<int> out;
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName("ID").AsInteger();
        return out;
    };
    // Row 3 has exactly 6.0 and passes, which tells >= from >.
    EXPECT_EQ(ids(Root({Cond("itAcc", Op::GreaterEqual, {6.0})})), (QList<int>{0, 2, 3}));
    // The first condition leaves rows 0, 2 and 3 with totals 1, 3 and 2. The negated group drops
    // totals 1 and 3, so only row 3 remains.
    EXPECT_EQ(ids(Root({Cond("itAcc", Op::GreaterEqual, {6.0}),
                        NotGroup({Cond("itTot", Op::Equal, {1}), Cond("itTot", Op::Equal, {3})},
                                 TFilterBoolOperator::Or)})),
              (QList<int>{3}));
    // The doubled quote in the text must be read back as a single one to match the stored note.
    EXPECT_EQ(ids(Root({Cond("itNote", Op::Equal, {QString("it's")})})), (QList<int>{1}));
    EXPECT_EQ(ids(Root({Cond("itNote", Op::Null, {})})), (QList<int>{0, 2}));
}

TEST(CardLayoutView, ChangesAreReportedOncePerUpdateAndOnlyWhileItMatters)
{
    TCardLayoutView v("view");
    for (const TFilterItem &i : kItems)
        v.AddItem(i.ItemName, i.FieldName, i.Caption);
    ChangeCounter changed(v);

    // Clearing and adding are two changes, but inside the update bracket they are held back and
    // reported as one when it ends. That report comes even though the filter is not yet active and
    // its text is still empty.
    v.BeginFilterUpdate();
    v.ClearFilter();
    v.AddFilterCondition("itAcc", Op::GreaterEqual, {6.0}, {"6"});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(v.FilterText(), QString()); // not active yet
    v.EndFilterUpdate();
    EXPECT_EQ(changed.count(), 1);
    v.SetFilterActive(true);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(v.FilterText(), "[Acceleration max] >= 6");
    EXPECT_EQ(v.FilterCaption(), "Acceleration max >= 6");

    // Setting the same tree again or activating an active filter is no change.
    v.SetFilterRoot(v.FilterRoot());
    v.SetFilterActive(true);
    EXPECT_EQ(changed.count(), 2);

    // Renaming the bound field changes the text.
    ASSERT_TRUE(v.SetItemField("itAcc", "Acc", "Acc"));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(v.FilterText(), "[Acc] >= 6");
    // An unknown item is answered with false here, while writing a filter text for one throws.
    EXPECT_FALSE(v.SetItemField("itNone", "x", "x"));
}

TEST(CardLayoutView, FilterBuilderGoesThroughTheDialogService)
{
    auto scripted = std::make_unique<TScriptedDialogs>();
    // The plain pointer is taken before the move, since the service owns the dialogs afterwards.
    // It serves to read requests and queue answers until the service is reset at the end of the
    // test.
    TScriptedDialogs *d = scripted.get();
    SetDialogService(std::move(scripted));
    TCardLayoutView v("view");
    for (const TFilterItem &i : kItems)
        v.AddItem(i.ItemName, i.FieldName, i.Caption);
    v.AddFilterCondition("itAcc", Op::GreaterEqual, {6.0});
    ChangeCounter changed(v);

    // Cancelled: nothing changes.
    EXPECT_FALSE(v.ShowFilterBuilder(nullptr));
    // No answer was queued, which the scripted dialogs treat as a cancel.
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(d->FilterRequests.size(), 1);
    EXPECT_EQ(d->FilterRequests[0].Items.size(), kItems.size());
    // The builder is handed the current tree although the filter has not been activated.
    EXPECT_EQ(d->FilterRequests[0].Filter, v.FilterRoot());

    // Confirmed: the edited filter is taken and activated, reported once.
    d->FilterAnswers.enqueue({true, Root({Cond("itTot", Op::Greater, {3})})});
    EXPECT_TRUE(v.ShowFilterBuilder(nullptr));
    // Both the tree and the active state change here, yet only one signal may follow.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(v.FilterActive());
    EXPECT_EQ(v.FilterText(), "[ToT total] > 3");
    SetDialogService(nullptr);
}

TEST(FilterBuilderDialog, ShowsTheTreeAndGivesBackTheEditedRows)
{
    TFilterBuilderRequest request;
    request.Items = kItems;
    // A nested group among plain conditions: it must come through the dialog whole, with its
    // negation and operator, even when another row is edited.
    TFilterNode nested = NotGroup({Cond("itTot", Op::Equal, {1})}, TFilterBoolOperator::Or);
    request.Filter = Root({Cond("itAcc", Op::GreaterEqual, {6.0}, {"6"}), nested,
                           Cond("itTot", Op::Between, {1.0, 3.0}, {"1", "3"})},
                          TFilterBoolOperator::Or);
    TFilterBuilderDialog dialog(nullptr, request);
    // Unchanged rows give the same tree back.
    EXPECT_EQ(dialog.Filter(), request.Filter);

    // Edit the first row: another item, operator and value.
    auto *rows = dialog.findChild<QTableWidget *>();
    ASSERT_NE(rows, nullptr);
    // Each row holds its editors in fixed columns: item, operator, value. The casts give null if a
    // column holds another widget, which the assertion below catches.
    auto *item = qobject_cast<QComboBox *>(rows->cellWidget(0, 0));
    auto *op = qobject_cast<QComboBox *>(rows->cellWidget(0, 1));
    auto *value = qobject_cast<QLineEdit *>(rows->cellWidget(0, 2));
    ASSERT_TRUE(item && op && value);
    // Entries are chosen by their data, the item name and the operator's number, so the test does
    // not depend on their order or wording.
    item->setCurrentIndex(item->findData("itNote"));
    op->setCurrentIndex(op->findData(int(Op::Like)));
    value->setText("abc%");
    const TFilterNode edited = dialog.Filter();
    ASSERT_EQ(edited.Children.size(), 3u);
    // The typed string becomes both the value and its display text.
    EXPECT_EQ(edited.Children[0], Cond("itNote", Op::Like, {QString("abc%")}, {"abc%"}));
    EXPECT_EQ(edited.Children[1], nested);
    // The root's Or joins the three rows, and the AND in the last one belongs to BETWEEN. The
    // nested group keeps its brackets even with a single child.
    EXPECT_EQ(FilterTextOf(edited, kItems),
              "[Note] LIKE 'abc%' OR NOT ([ToT total] = 1) OR [ToT total] BETWEEN 1 AND 3");
}
