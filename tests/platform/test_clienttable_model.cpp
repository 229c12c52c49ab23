// The table model that shows a client table in a grid.
#include "platform/clienttable/ClientDataSet.h"
#include "platform/clienttable/ClientDataSetModel.h"
#include "platform/format/FormatDateTime.h"

#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the grid model against a real client table. A helper fills the table with numbered rows,
// timestamps one minute apart and a temperature that is null in some rows; each test puts a model
// on it and compares what the model serves with the table's state. Changes travel both ways: the
// table's filter, index and record moves reach the model, and a row chosen in the model moves the
// table. The model has to stay usable when its table is closed or destroyed.
const double kStart = EncodeDateTime(QDate(2020, 3, 1), 12);

void fillSensors(TClientDataSet &t, int rows)
{
    // The field and index definitions have to be complete before CreateDataSet, which builds the
    // table from them.
    t.FieldDefs().Clear();
    t.FieldDefs().Add("ID", TFieldType::ftInteger, true);
    t.FieldDefs().Add("Timestamp", TFieldType::ftDateTime, true);
    t.FieldDefs().Add("Temp.", TFieldType::ftSingle);
    t.IndexDefs().Clear();
    t.IndexDefs().Add("Temp.Desc", "Temp.", ixDescending);
    t.CreateDataSet();
    t.DisableControls();
    for (int j = 0; j < rows; ++j) {
        t.Insert();
        t.FieldByName("ID").SetAsInteger(j);
        // A date-time counts in days, so j / 1440.0 adds j minutes: row 2 reads 12:02.
        t.FieldByName("Timestamp").SetAsDateTime(kStart + j / 1440.0);
        // Rows 3, 10, 17 and so on keep a null temperature. The others cycle in half degrees from
        // 20 to 25; row 2 gets 21.
        if (j % 7 != 3)
            t.FieldByName("Temp.").SetAsFloat(20.0 + (j % 11) * 0.5);
        t.Post();
    }
    t.EnableControls();
    t.First();
}

TEST(ClientTableModel, ShowsFieldsAsColumnsAndDisplayTextsAsCells)
{
    TClientDataSet table(nullptr, "cldsSensorsGridTemp");
    fillSensors(table, 20);
    table.FieldByName("Timestamp").SetDisplayFormat("yy-mm-dd hh:nn:ss.z");
    TClientDataSetModel model(&table);
    ASSERT_EQ(model.rowCount(), 20);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "ID");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Temp.");
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "20-03-01 12:02:00.0");
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), "21");
    EXPECT_EQ(model.data(model.index(3, 2)).toString(), ""); // null
    EXPECT_EQ(model.data(model.index(2, 2), Qt::EditRole).toDouble(), 21.0);
    EXPECT_TRUE(model.data(model.index(2, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // The format changes after the model was made, so the model may not keep cell texts from its
    // construction.
    table.FieldByName("Temp.").SetDisplayFormat("0.00");
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), "21.00");
}

TEST(ClientTableModel, FollowsFilterIndexAndCurrentRecord)
{
    TClientDataSet table(nullptr, "cldsSensorsGridTemp");
    fillSensors(table, 50);
    TClientDataSetModel model(&table);
    QTableView view;
    view.setModel(&model);
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    std::vector<int> currentRows;
    QObject::connect(&model, &TClientDataSetModel::CurrentRowChanged,
                     [&](int row) { currentRows.push_back(row); });

    table.SetFilter("ID >= 10 AND ID <= 19");
    table.SetFiltered(true);
    EXPECT_EQ(model.rowCount(), 10);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "10");
    table.SetIndexName("Temp.Desc");
    // The highest value left by the filter is that of ID 19: 20 + (19 % 11) * 0.5 = 24. ID 17 is
    // null as well.
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "24"); // ID 10 has no value and sorts last
    // Three calls, two resets: one of the calls has to pass without resetting the model.
    EXPECT_EQ(resets, 2);

    currentRows.clear();
    // Records count from 1 and rows from 0: record 4 is reported as row 3, and row 7 becomes
    // record 8.
    table.SetRecNo(4);
    model.SetCurrentRow(7);
    EXPECT_EQ(currentRows, std::vector<int>({3, 7}));
    EXPECT_EQ(model.CurrentRow(), 7);
    EXPECT_EQ(table.RecNo(), 8);
    model.SetCurrentRow(99); // outside the rows: ignored
    EXPECT_EQ(table.RecNo(), 8);

    table.Close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(model.CurrentRow(), -1);
}

TEST(ClientTableModel, OutlivesItsTable)
{
    auto table = std::make_unique<TClientDataSet>();
    fillSensors(*table, 5);
    TClientDataSetModel model(table.get());
    ASSERT_EQ(model.rowCount(), 5);
    table.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.DataSet(), nullptr);
    EXPECT_EQ(model.data(model.index(0, 0)), QVariant());
}

TEST(ClientTableModel, ServesRowsAnywhereInALargeTable)
{
    TClientDataSet table;
    fillSensors(table, 60000);
    TClientDataSetModel model(&table);
    EXPECT_EQ(model.rowCount(), 60000);
    // The rows are read from the last to the first, so serving them may not depend on a forward
    // walk.
    EXPECT_EQ(model.data(model.index(59999, 0)).toString(), "59999");
    EXPECT_EQ(model.data(model.index(30000, 0)).toString(), "30000");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "0");
    EXPECT_EQ(model.data(model.index(60000, 0)), QVariant());
}

} // namespace
