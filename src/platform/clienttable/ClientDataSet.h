#pragma once
// In-memory client tables: named, typed fields, named ascending and descending indexes with one
// active index, a filter text with a Filtered switch, a current record with navigation,
// bookmarks, Locate, record editing and display formats. The rows live in an in-memory SQLite
// database (one per thread, one table per data set); filter texts are checked by our own parser
// and evaluated by SQLite with bound values.
//
// The cursor works on a cached list of the row ids in the current filter and index order,
// rebuilt only when the data, the filter or the index change; record values are fetched in
// blocks, so walking a table does not query per row.
#include "platform/clienttable/ClientTableTypes.h"
#include "platform/clienttable/FilterExpression.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TClientDataSet;
class TBulkAppend;

// Whether a day number can be kept in a date-time field: the fields keep whole milliseconds exactly,
// so a value beyond them (or no number) cannot be stored.
bool IsStorableDateTime(double days);

struct TFieldDef
{
    QString Name;
    TFieldType DataType = TFieldType::ftInteger;
    bool Required = false;
};

class TFieldDefs
{
  public:
    void Add(const QString &name, TFieldType type, bool required = false);
    void Clear() { m_items.clear(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    const TFieldDef &operator[](int i) const { return m_items[i]; }
    int IndexOf(const QString &name) const; // case-insensitive; -1 when absent

  private:
    QVector<TFieldDef> m_items;
};

enum TIndexOption { ixDescending = 1, ixCaseInsensitive = 2 };
using TIndexOptions = int;

struct TIndexDef
{
    QString Name;
    QString Fields; // one field name, or several separated by ';'
    TIndexOptions Options = 0;
};

class TIndexDefs
{
  public:
    void Add(const QString &name, const QString &fields, TIndexOptions options = 0);
    void Clear() { m_items.clear(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    const TIndexDef &operator[](int i) const { return m_items[i]; }
    const TIndexDef *Find(const QString &name) const; // case-insensitive; nullptr when absent

  private:
    QVector<TIndexDef> m_items;
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// A position in a table that survives filter and index changes (the row's identity).
struct TBookmark
{
    qint64 row = 0;
    bool IsNull() const { return row == 0; }
    bool operator==(const TBookmark &) const = default;
};

// One field of an open table: reads the current record (or the edit buffer while editing),
// writes the edit buffer. Fields belong to the open table: Close, CreateDataSet and AssignData
// make new ones, so a reference is good until then.
class TField
{
  public:
    const QString &FieldName() const { return m_def.Name; }
    TFieldType DataType() const { return m_def.DataType; }
    bool Required() const { return m_def.Required; }
    int Index() const { return m_index; }

    QVariant Value() const; // invalid QVariant for null
    bool IsNull() const { return !Value().isValid(); }
    int AsInteger() const;
    double AsFloat() const;
    double AsDateTime() const;
    QString AsString() const; // the edit text: integers in digits, singles in 7 digits, date-times
                              // as the system's date and time
    QByteArray AsBytes() const;

    void SetValue(const QVariant &value); // converts to the field's type; throws when it cannot
    void Clear() { SetValue(QVariant()); }
    void SetAsInteger(int v) { SetValue(v); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsDateTime(double v) { SetValue(v); }
    void SetAsString(const QString &v) { SetValue(v); }
    void SetAsBytes(const QByteArray &v) { SetValue(v); }

    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format);
    QString DisplayText() const { return TextOf(Value()); }
    // A value of this field as the grids show it: the display format applied (number pattern or
    // date-time pattern), else the edit text.
    QString TextOf(const QVariant &value) const;
    // A value of this field as its edit text.
    QString EditTextOf(const QVariant &value) const;

  private:
    friend class TClientDataSet;
    TField(TClientDataSet *owner, int index, const TFieldDef &def)
        : m_owner(owner), m_index(index), m_def(def)
    {
    }
    TClientDataSet *m_owner;
    int m_index;
    TFieldDef m_def;
    QString m_displayFormat;
};

class TClientDataSet : public QObject
{
    Q_OBJECT
  public:
    explicit TClientDataSet(QObject *parent = nullptr, const QString &name = QString());
    ~TClientDataSet() override;

    // Structure.
    TFieldDefs &FieldDefs() { return m_fieldDefs; }
    const TFieldDefs &FieldDefs() const { return m_fieldDefs; }
    TIndexDefs &IndexDefs() { return m_indexDefs; }
    const TIndexDefs &IndexDefs() const { return m_indexDefs; }
    void CreateDataSet(); // a new empty table of the field definitions; opens it
    void Close();         // discards the rows and the fields; the definitions stay
    void Open();          // an open table stays open; a closed one has no data to open: throws
    void EmptyDataSet();  // removes every row
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    TDataSetState State() const { return m_state; }
    bool LogChanges() const { return m_logChanges; }
    void SetLogChanges(bool on) { m_logChanges = on; } // the engine keeps no change log either way

    // Copies the field definitions and every row (whatever the source's filter) of `source`.
    void AssignData(TClientDataSet &source);

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    TField &Fields(int i) const { return *m_fields.at(static_cast<size_t>(i)); }
    TField *FindField(const QString &name) const;
    TField &FieldByName(const QString &name) const; // throws when absent

    // Order and filter.
    const QString &IndexName() const { return m_indexName; }
    void SetIndexName(const QString &name); // "" = order of insertion; throws for an unknown name
    const QString &Filter() const { return m_filter; }
    void SetFilter(const QString &text); // checked at once while Filtered; throws EFilterError
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool on); // checks the filter text; throws EFilterError
    // What a result computed from the rows in the active order depends on besides the filter: it
    // changes when rows, fields or the order change.
    QString RowsAndOrderKey() const
    {
        return QString::number(m_instance) + QLatin1Char('/') + QString::number(m_dataVersion) + QLatin1Char('/') + QString::number(m_structureVersion) +
               QLatin1Char('/') + orderKey();
    }

    // Cursor.
    int RecordCount();
    bool IsEmpty() { return !Active() || RecordCount() == 0; } // a closed table is empty
    int RecNo(); // 1-based position in the current order; 0 when empty
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    bool Eof();
    bool Bof();
    TBookmark GetBookmark();
    bool BookmarkValid(const TBookmark &bookmark);
    void GotoBookmark(const TBookmark &bookmark); // throws when the row is not in the current view
    bool Locate(const QString &fieldName, const QVariant &value, TLocateOptions options = 0);

    // Editing.
    void Append();
    void Insert(); // adds the new row at the end of the order of insertion, as Append
    void Edit();
    void Post();
    void Cancel();

    // Display updates.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // For views: the value of a field in the row at a 0-based position of the current order,
    // without moving the cursor.
    QVariant ValueAt(int row, int field);

    // Many new rows at once: see TBulkAppend.
    friend class TBulkAppend;

    // The values of one record during WalkRecords, read where they are kept: numbers of rows that
    // TBulkAppend added come from their native columns, without a record of QVariants.
    class TRecordReader
    {
      public:
        bool IsNull(int field) const;
        // Integers, singles, and date-times as day numbers: what TField::Value().toDouble() gives (not
        // finite values included); 0 for null.
        double Number(int field) const;
        // What TField::Value gives.
        QVariant Value(int field) const;

      private:
        friend class TClientDataSet;
        const TClientDataSet *m_table = nullptr;
        size_t m_held = 0;                        // the row's index among the held rows
        const QVector<QVariant> *m_record = nullptr; // or its record
    };
    // Visits every record of the current order and filter from the first to the last, as First and
    // then Next until Eof would, and leaves the table as that walk does: the last record current and
    // Eof set. For exports of whole tables, which read every value of every record once.
    void WalkRecords(const std::function<void(const TRecordReader &)> &Visit);

  signals:
    // Rows, their order, the filter or the fields changed: views reload.
    void DataSetChanged();
    // The current record moved to another row.
    void CurrentChanged();

  private:
    friend class TField;
    QVariant currentValue(int field);
    void setBufferValue(int field, const QVariant &value);
    QVariant toFieldType(const TFieldDef &def, const QVariant &value) const;

    void requireActive() const;
    void checkBrowseMode();
    void createTable();
    void recreateTable();
    void recheckStandingFilter();
    void dropTable();
    void resetCursorState();
    void beginWrites();
    void commitWrites();  // closes the open write transaction
    void flushWrites();   // writes the held rows to SQLite, then commits
    void writeHeldRows(); // the held rows into SQLite
    void ensureSqlIndex(const QString &column);
    std::optional<TFilterColumn> resolveColumn(const QString &name) const;
    void compileFilter(const QString &text);
    QString orderKey() const;                 // what the active index orders by
    const std::vector<qint64> &activeOrder(); // row ids in the active index's order, unfiltered
    void ensureView();
    void invalidateView(bool dataChanged);
    int position();
    void moveTo(int pos);
    const QVector<QVariant> &recordAt(int pos);
    void fetchBlock(int pos);
    void notifyData();
    void notifyCurrent();

    sqlite3 *m_db = nullptr;
    QString m_table;
    TFieldDefs m_fieldDefs;
    TIndexDefs m_indexDefs;
    std::vector<std::unique_ptr<TField>> m_fields;
    TDataSetState m_state = TDataSetState::dsInactive;
    bool m_logChanges = true;

    QString m_indexName;
    QString m_filter;
    bool m_filtered = false;
    bool m_filterCompiled = false;
    TFilterSql m_filterSql;
    QStringList m_sqlIndexes; // columns that have an SQLite index

    std::vector<qint64> m_allRows; // row ids in order of insertion
    qint64 m_nextRow = 1;
    QHash<QString, std::vector<qint64>> m_orderCache;
    std::vector<qint64> m_view;
    bool m_viewValid = false;
    qint64 m_current = 0; // row id of the current record, 0 = none
    int m_pos = -1;       // its position in m_view, valid when m_posValid
    bool m_posValid = false;
    bool m_eof = true, m_bof = true;

    static inline std::atomic<quint64> s_instances{0};
    const quint64 m_instance = ++s_instances; // tells tables apart, also one made where another was
    quint64 m_dataVersion = 0;      // counts changes of the rows
    quint64 m_structureVersion = 0; // counts new tables (fields made or dropped)
    // Per field: whether its values never decrease in the order of insertion (no nulls, never
    // edited), as "ID" and "Timestamp" are filled. A range filter on such a field selects one
    // run of consecutive rows, found by two index look-ups instead of a scan.
    struct Ascending
    {
        bool holds = true;
        std::optional<double> last;
    };
    std::vector<Ascending> m_ascending;
    std::optional<std::pair<qint64, qint64>> rangeRows(const TFilterRange &range);
    void rowsWithin(std::pair<qint64, qint64> bounds, const std::vector<qint64> &rows,
                    const std::vector<qint64> &order);
    std::vector<qint64> sqlView(const QString &condition, const QVector<QVariant> &bindings,
                                const std::vector<qint64> &order);
    struct FilteredView
    {
        bool valid = false;
        quint64 dataVersion = 0;
        QString orderKey;
        QString condition;
        QVector<QVariant> bindings;
        std::vector<qint64> view;
        bool Matches(quint64 version, const QString &order, const QString &cond,
                     const QVector<QVariant> &values) const
        {
            return valid && dataVersion == version && orderKey == order && condition == cond && bindings == values;
        }
    };
    FilteredView m_lastFiltered; // the last filter's rows, reused when the same filter comes back
    FilteredView m_restFiltered; // the rows of the condition beside a range, while only the range moves

    // Rows added by TBulkAppend that are not in SQLite yet: native values per field, for the
    // consecutive row ids from `first`. They are written to SQLite the first time a statement
    // needs the whole table; reading records, range filters on ascending fields and orders on one
    // numeric field are served from them directly.
    struct HeldRows
    {
        qint64 first = 0;
        size_t count = 0;
        std::vector<std::vector<double>> number;    // integers, singles, date-times in milliseconds
        std::vector<std::vector<QByteArray>> bytes; // texts in UTF-8 and blobs
        std::vector<std::vector<unsigned char>> null;
        bool Contains(qint64 row) const { return row >= first && row < first + static_cast<qint64>(count); }
    } m_held;
    bool allRowsHeld() const { return !m_allRows.empty() && m_held.count == m_allRows.size(); }
    void resetHeldRows();
    QVariant heldValue(qint64 row, int field) const;
    QVector<QVariant> heldRecord(qint64 row) const;
    std::vector<qint64> heldRangeRows(const TFilterRange &range, const std::vector<qint64> &order) const;
    bool heldOrder(const TIndexDef &def, std::vector<qint64> &order) const;

    QHash<qint64, QVector<QVariant>> m_records; // fetched rows
    QVector<QVariant> m_buffer;                 // edit buffer
    struct PostedRow
    {
        qint64 row = 0;
        QVector<QVariant> record;
    } m_posted; // the last posted row
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_update = nullptr;
    sqlite3_stmt *m_block = nullptr;

    int m_disableCount = 0;
    bool m_pendingData = false, m_pendingCurrent = false;
};

// Display updates of a table off for a scope, on again also when the scope ends by an error: the
// views hear of all changes made in the scope once, at its end.
class TControlsOff
{
  public:
    explicit TControlsOff(TClientDataSet &Table) : FTable(&Table) { Table.DisableControls(); }
    ~TControlsOff() { Enable(); }
    TControlsOff(const TControlsOff &) = delete;
    TControlsOff &operator=(const TControlsOff &) = delete;
    void Enable()
    {
        if (FTable)
            FTable->EnableControls();
        FTable = nullptr;
    }

  private:
    TClientDataSet *FTable;
};

// Appends many rows to an open table much faster than Append, setting the fields and Post for
// each: the values go into native columns without an edit buffer, conversions through QVariant or
// a statement per row. Each row is begun implicitly, given its values by field index (fields not
// set are null) and added with Post, which checks required values and converts exactly as the
// fields' setters and Post do, and throws as they do. The table ends as after the same rows were
// posted one by one: the last added row is current, and DataSetChanged and CurrentChanged are
// emitted once, when the appender goes out of scope (or at Finish).
class TBulkAppend
{
  public:
    explicit TBulkAppend(TClientDataSet &table); // posts a pending edit first, as Append does
    ~TBulkAppend();
    TBulkAppend(const TBulkAppend &) = delete;
    TBulkAppend &operator=(const TBulkAppend &) = delete;

    void SetInteger(int field, int value) { setNumber(field, value); }
    void SetFloat(int field, double value) { setNumber(field, value); }
    void SetDateTime(int field, double value) { setNumber(field, value); }
    void SetValue(int field, const QVariant &value); // any value, converted as TField::SetValue
    void SetNull(int field);
    void Reserve(int rows); // room for that many more rows: saves regrowing when the count is known
    void Post();            // adds the row; throws EDatabaseError for a required field without a value
    void Finish();          // ends the appending now: the table's view and signals catch up

    // The numbers of one field for PostRows, in rows: Values[r] as SetInteger, SetFloat or SetDateTime
    // take it (date-times in days), given when Set is null or Set[r] is not 0 (else the cell is null).
    // Null Values: every cell of the field is null.
    struct TColumn
    {
        const double *Values = nullptr;
        const unsigned char *Set = nullptr;
    };
    // Adds the rows First to First + Count - 1 of Columns (one per field, in field order) at once:
    // the table ends exactly as after setting each row's given values and Post, row after row, and a
    // value or a missing required value that Post or a setter refuses throws as they do, with the rows
    // before it added. Text and blob fields must be null. No row may have been begun with a setter.
    void PostRows(size_t First, size_t Count, const std::vector<TColumn> &Columns);

  private:
    const TField &fieldOf(int field) const; // throws for a bad index or a finished append
    void setNumber(int field, double value);
    TClientDataSet *m_table;
    quint64 m_structure = 0;         // the table's structure version this appender was made for
    std::vector<TFieldType> m_types; // per field
    std::vector<unsigned char> m_required;
    int m_added = 0;
    std::vector<double> m_number;
    std::vector<QByteArray> m_bytes;
    std::vector<unsigned char> m_set;
};
