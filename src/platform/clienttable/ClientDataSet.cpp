/*
 * Keeps tables in memory behind a cursor with editing, index orders, filters and change signals.
 * Rows have ascending ids; m_allRows lists them in order of insertion, and m_view holds those that
 * pass the filter in index order, rebuilt by ensureView after a change. Single records are posted
 * straight into a per-thread SQLite database, while bulk appends stay in native columns (m_held)
 * until a statement needs them, so a query over the table must be preceded by flushWrites. Cached
 * views are matched by m_dataVersion, which has to advance with each change of the rows.
 * Date-times are stored as whole milliseconds and handed out as day numbers.
 */
#include "platform/clienttable/ClientDataSet.h"

#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QThreadStorage>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <sqlite3.h>
#include <unordered_set>

namespace {

constexpr double kMSecsPerDay = 86400000.0;
constexpr int kBlockSize = 256; // rows fetched per query when a record is read
// fetchBlock tests this before it adds a block, so the cache may reach 16384 + 256 records before
// it is emptied as a whole.
constexpr int kRecordCacheMax = 16384;

// One in-memory SQLite database per thread, opened through Qt Sql; the tables of all data sets
// of that thread live in it, so copying a table is one statement.
struct SharedDatabase
{
    QString connection;
    // Borrowed from the Qt driver, which closes it with the connection; it must not be closed
    // through the SQLite API.
    sqlite3 *handle = nullptr;
    ~SharedDatabase()
    {
        // The false keeps a lookup from opening the connection again. No QSqlDatabase copy may be
        // alive when the connection is removed, which is why the first statement uses only a
        // temporary.
        if (!connection.isEmpty()) {
            QSqlDatabase::database(connection, false).close();
            QSqlDatabase::removeDatabase(connection);
        }
    }
};

sqlite3 *sharedDatabase()
{
    static QThreadStorage<SharedDatabase *> storage;
    if (!storage.hasLocalData()) {
        auto *shared = new SharedDatabase;
        // The storage now owns the object and deletes it when the thread ends.
        storage.setLocalData(shared);
        // Qt's connection names are global to the process and a connection belongs to the thread
        // that made it, so the thread id goes into the name.
        shared->connection =
            QStringLiteral("qel_clienttables_%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), shared->connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            throw EDatabaseError(QStringLiteral("Cannot open the table database: ") + db.lastError().text());
        const QVariant v = db.driver()->handle();
        // The driver hands its pointer over inside a QVariant; the type name is tested before the
        // content is read as a sqlite3 pointer.
        if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
            throw EDatabaseError(QStringLiteral("The table database driver gives no SQLite handle"));
        shared->handle = *static_cast<sqlite3 *const *>(v.constData());
        // No journal (nothing is ever rolled back) and LIKE matching case as the filters expect.
        sqlite3_exec(shared->handle, "PRAGMA journal_mode=OFF; PRAGMA case_sensitive_like=ON;", nullptr,
                     nullptr, nullptr);
    }
    return storage.localData()->handle;
}

// Must be called before another call on the connection replaces SQLite's last error message.
[[noreturn]] void throwSql(sqlite3 *db, const QString &what)
{
    throw EDatabaseError(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)));
}

void exec(sqlite3 *db, const QString &sql)
{
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSql(db, QStringLiteral("Table statement failed"));
}

// The caller owns the statement: short-lived ones go into a StmtGuard, the table's lasting ones
// are released by finalize in dropTable.
sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throwSql(db, QStringLiteral("Table statement failed"));
    return stmt;
}

// Finalises a statement when it goes out of scope.
struct StmtGuard
{
    sqlite3_stmt *stmt;
    ~StmtGuard() { sqlite3_finalize(stmt); }
};

void finalize(sqlite3_stmt *&stmt)
{
    // SQLite ignores a null statement, so with the pointer cleared a second call does nothing.
    sqlite3_finalize(stmt);
    stmt = nullptr;
}

QString columnName(int field)
{
    // Columns are named by position, so field names may hold any characters without quoting. The
    // filter code reads the number back by dropping the first letter: "c3" is field 3.
    return QStringLiteral("c%1").arg(field);
}

// Binds a value in the field's own representation (date-times as whole milliseconds).
void bindValue(sqlite3_stmt *stmt, int slot, TFieldType type, const QVariant &value)
{
    if (!value.isValid()) {
        sqlite3_bind_null(stmt, slot);
        return;
    }
    switch (type) {
    case TFieldType::ftInteger:
        sqlite3_bind_int64(stmt, slot, value.toLongLong());
        break;
    case TFieldType::ftSingle:
        sqlite3_bind_double(stmt, slot, value.toDouble());
        break;
    case TFieldType::ftDateTime: // checked by IsStorableDateTime when it was set
        // Day 1.5 becomes 129600000. Whole numbers make equal times compare equal in SQL.
        sqlite3_bind_int64(stmt, slot, static_cast<qint64>(std::round(value.toDouble() * kMSecsPerDay)));
        break;
    case TFieldType::ftString: {
        const QByteArray utf8 = value.toString().toUtf8();
        // The bytes are a local that is gone before the statement is stepped, so SQLite has to
        // take its own copy.
        sqlite3_bind_text(stmt, slot, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case TFieldType::ftBlob: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, slot, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// Binds a filter or search value as it stands.
void bindPlain(sqlite3_stmt *stmt, int slot, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        sqlite3_bind_int64(stmt, slot, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, slot, value.toDouble());
        break;
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        sqlite3_bind_text(stmt, slot, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

// The reverse of bindValue: NULL becomes an invalid QVariant, and 129600000 milliseconds come back
// as day 1.5. The cast to int loses nothing, because values are checked against the int range
// before they are stored.
QVariant columnValue(sqlite3_stmt *stmt, int col, TFieldType type)
{
    if (sqlite3_column_type(stmt, col) == SQLITE_NULL)
        return QVariant();
    switch (type) {
    case TFieldType::ftInteger:
        return QVariant(static_cast<int>(sqlite3_column_int64(stmt, col)));
    case TFieldType::ftSingle:
        return QVariant(sqlite3_column_double(stmt, col));
    case TFieldType::ftDateTime:
        return QVariant(static_cast<double>(sqlite3_column_int64(stmt, col)) / kMSecsPerDay);
    case TFieldType::ftString:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                                          sqlite3_column_bytes(stmt, col)));
    case TFieldType::ftBlob:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, col)),
                                   sqlite3_column_bytes(stmt, col)));
    }
    return QVariant();
}

double toNumber(const QVariant &value, const QString &fieldName)
{
    bool ok = false;
    double d = 0;
    if (value.typeId() == QMetaType::QString)
        d = value.toString().trimmed().toDouble(&ok); // "." as decimal point, whatever the locale
    else
        d = value.toDouble(&ok);
    // "nan" and "inf" can parse as numbers, so finiteness is tested as well as the conversion.
    if (!ok || !std::isfinite(d))
        throw EDatabaseError(
            QStringLiteral("'%1' is not a valid value for field '%2'").arg(value.toString(), fieldName));
    return d;
}

[[noreturn]] void throwInvalidValue(double value, const QString &fieldName)
{
    // 17 significant digits tell any two doubles apart, so a value just past a limit does not look
    // like the limit in the message.
    throw EDatabaseError(QStringLiteral("'%1' is not a valid value for field '%2'")
                             .arg(QString::number(value, 'g', 17), fieldName));
}

// A day number as whole milliseconds; throws beyond the range of exact milliseconds.
double dateTimeMSecs(double days, const QString &fieldName)
{
    if (!IsStorableDateTime(days))
        throwInvalidValue(days, fieldName);
    return std::round(days * kMSecsPerDay);
}

// A single-precision value; throws for values a float cannot hold.
double singleValue(double value, const QString &fieldName)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        throwInvalidValue(value, fieldName);
    // Going through float and back gives the value that will be read later: 0.1 becomes about
    // 0.100000001490116.
    return static_cast<double>(static_cast<float>(value));
}

// The nearest int, the ends of the range for values beyond it.
int clampToInt(double value)
{
    const double r = std::round(value);
    // The ends are tested before the cast, since casting a double beyond the int range is
    // undefined. 3e9 gives 2147483647.
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

// A filter bound in the column's units: an integer where it is one and fits, else the real (bounds
// beyond every stored value stay beyond them, rather than wrapping round).
void bindBound(sqlite3_stmt *stmt, int slot, double value)
{
    // 9.2e18 is a little inside the 64-bit range, so the cast is defined. 5.0 is bound as the
    // integer 5, while 5.5 and infinities go as reals.
    if (value == std::trunc(value) && value >= -9.2e18 && value <= 9.2e18)
        sqlite3_bind_int64(stmt, slot, static_cast<qint64>(value));
    else
        sqlite3_bind_double(stmt, slot, value);
}

} // namespace

namespace {
// std::round for every double (halves away from zero, the sign of zero kept), without the library call:
// below 2^52 the whole part and the fraction are exact.
double RoundHalfAwayFromZero(double x)
{
    // The negated comparison also returns NaN and infinities here, before the cast below, which is
    // undefined for them.
    if (!(std::fabs(x) < 4503599627370496.0))
        return x; // whole already, or no number
    // 2.5 splits into 2 and 0.5 and gives 3; -2.5 gives -3; -0.3 gives -0.0 through copysign.
    // Adding 0.5 and truncating would not do: 0.49999999999999994 + 0.5 is 1 in doubles.
    const double whole = static_cast<double>(static_cast<long long>(x));
    const double fraction = x - whole;
    if (fraction >= 0.5)
        return whole + 1.0;
    if (fraction <= -0.5)
        return whole - 1.0;
    return std::copysign(whole, x);
}
} // namespace

bool IsStorableDateTime(double days)
{
    // Beyond 2^53 ms (about 285 000 years either side of 1899) a double no longer holds every
    // millisecond; NaN fails the comparison as well.
    // Rounding to whole milliseconds moves no value across that bound (doubles beyond 2^52 are whole
    // numbers already), so the product is compared as it stands.
    constexpr double kMaxDateTimeMSecs = 9007199254740992.0;
    return std::fabs(days * kMSecsPerDay) <= kMaxDateTimeMSecs;
}

// ---------------------------------------------------------------------------------------------
// Definitions

void TFieldDefs::Add(const QString &name, TFieldType type, bool required)
{
    m_items.push_back(TFieldDef{name, type, required});
}

// Returns the first match without regard to case. createTable relies on "first": a name whose
// index is not its own position is a duplicate.
int TFieldDefs::IndexOf(const QString &name) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TIndexDefs::Add(const QString &name, const QString &fields, TIndexOptions options)
{
    m_items.push_back(TIndexDef{name, fields, options});
}

// The pointer leads into the definition list, so it must not be kept across a change of that list.
const TIndexDef *TIndexDefs::Find(const QString &name) const
{
    for (const TIndexDef &def : m_items)
        if (def.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Fields

QVariant TField::Value() const
{
    return m_owner->currentValue(m_index);
}

// A null reads as 0. Text is parsed and throws if it is no number; numbers beyond the int range
// stop at its ends.
int TField::AsInteger() const
{
    const QVariant v = Value();
    return v.isValid() ? clampToInt(toNumber(v, m_def.Name)) : 0;
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    return v.isValid() ? toNumber(v, m_def.Name) : 0.0;
}

double TField::AsDateTime() const
{
    // Values already come as day numbers, so no conversion from milliseconds is needed here.
    return AsFloat();
}

QString TField::AsString() const
{
    return EditTextOf(Value());
}

QByteArray TField::AsBytes() const
{
    return Value().toByteArray();
}

void TField::SetValue(const QVariant &value)
{
    m_owner->setBufferValue(m_index, value);
}

void TField::SetDisplayFormat(const QString &format)
{
    if (m_displayFormat == format)
        return;
    m_displayFormat = format;
    // The data is unchanged, but the text shown for it is not, so listeners are told to read it
    // again.
    m_owner->notifyData();
}

QString TField::EditTextOf(const QVariant &value) const
{
    if (!value.isValid())
        return QString();
    switch (m_def.DataType) {
    case TFieldType::ftInteger:
        return QString::number(value.toLongLong());
    case TFieldType::ftSingle:
        return SingleToStr(static_cast<float>(value.toDouble()));
    case TFieldType::ftDateTime:
        return DateTimeToStr(value.toDouble());
    case TFieldType::ftString:
        return value.toString();
    case TFieldType::ftBlob:
        return QStringLiteral("(BLOB)");
    }
    return QString();
}

QString TField::TextOf(const QVariant &value) const
{
    // Nulls and fields without a format use the edit text. Strings and blobs end up there too,
    // since a number or date format does not apply to them.
    if (!value.isValid() || m_displayFormat.isEmpty())
        return EditTextOf(value);
    switch (m_def.DataType) {
    case TFieldType::ftInteger:
    case TFieldType::ftSingle:
        return FormatFloat(m_displayFormat, value.toDouble());
    case TFieldType::ftDateTime:
        return FormatDateTime(m_displayFormat, value.toDouble());
    default:
        return EditTextOf(value);
    }
}

// ---------------------------------------------------------------------------------------------
// Data set: structure

TClientDataSet::TClientDataSet(QObject *parent, const QString &name) : QObject(parent)
{
    // The counter is shared by the data sets of every thread and is not reset, so no two of them
    // get the same table name. Atomic because threads may construct data sets at the same time.
    static std::atomic<quint64> serial{0};
    setObjectName(name);
    // This is the constructing thread's database, so the data set has to be used on that thread.
    m_db = sharedDatabase();
    m_table = QStringLiteral("cds_%1").arg(++serial);
}

TClientDataSet::~TClientDataSet()
{
    try {
        dropTable();
    } catch (const EDatabaseError &) {
        // The database is going away with the thread; nothing to keep.
    }
}

void TClientDataSet::requireActive() const
{
    if (!Active())
        throw EDatabaseError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

// Moving the cursor posts a pending insert or edit first, as leaving a record does in a grid.
void TClientDataSet::checkBrowseMode()
{
    requireActive();
    if (m_state != TDataSetState::dsBrowse)
        Post();
}

void TClientDataSet::dropTable()
{
    resetHeldRows(); // the rows go with the table: no point writing them first
    // The statements refer to the table and are tied to its columns; they go before it, and
    // createTable prepares new ones.
    finalize(m_insert);
    finalize(m_update);
    finalize(m_block);
    // A data set that is closed and has no fields has no table to drop.
    if (m_state != TDataSetState::dsInactive || !m_fields.empty()) {
        // With the held rows already discarded this just closes an open transaction.
        flushWrites();
        exec(m_db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_table));
    }
    // Dropping a table drops its indexes too, so this list must be emptied or a new table would be
    // taken to have them.
    m_sqlIndexes.clear();
}

// Brings the cursor, caches and held rows to the state of an empty table. m_fields must already be
// final, because the held columns and the ascending marks are sized and set from it. m_nextRow is
// left alone: after EmptyDataSet the ids go on counting, and only createTable starts again at 1.
void TClientDataSet::resetCursorState()
{
    m_allRows.clear();
    m_orderCache.clear();
    m_records.clear();
    m_view.clear();
    m_viewValid = false;
    m_current = 0;
    m_pos = -1;
    m_posValid = false;
    // An empty table stands at both ends at once, so a loop on Eof does not start.
    m_eof = m_bof = true;
    m_buffer.clear();
    m_posted = {};
    resetHeldRows();
    // With no rows, each number or date field counts as ascending; appends keep or clear the mark.
    // Strings and blobs start without it, as their values are not compared natively.
    m_ascending.assign(m_fields.size(), Ascending{});
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_ascending[i].holds =
            m_fields[i]->DataType() != TFieldType::ftString && m_fields[i]->DataType() != TFieldType::ftBlob;
    // Advanced rather than set back, so results remembered for earlier rows cannot match by
    // chance.
    ++m_dataVersion;
    m_lastFiltered = {};
    m_restFiltered = {};
}

void TClientDataSet::createTable()
{
    if (m_fieldDefs.Count() == 0)
        throw EDatabaseError(
            QStringLiteral("%1: No fields defined. Cannot create dataset").arg(objectName()));
    // IndexOf gives the first position of a name regardless of case, so for "Time" and "TIME" the
    // second one finds 0 instead of 1 and is refused. This runs before any SQL, so a bad
    // definition creates no table.
    for (int i = 0; i < m_fieldDefs.Count(); ++i)
        if (m_fieldDefs.IndexOf(m_fieldDefs[i].Name) != i || m_fieldDefs[i].Name.isEmpty())
            throw EDatabaseError(QStringLiteral("%1: Duplicate or empty field name '%2'")
                                     .arg(objectName(), m_fieldDefs[i].Name));
    QStringList columns, placeholders, sets;
    for (int i = 0; i < m_fieldDefs.Count(); ++i) {
        // Indexed by the numeric value of TFieldType, so the order must follow that enum.
        // Date-times are INTEGER because they are stored as milliseconds.
        static const char *const affinity[] = {"INTEGER", "REAL", "INTEGER", "TEXT", "BLOB"};
        columns << columnName(i) + QLatin1Char(' ') +
                       QLatin1String(affinity[static_cast<int>(m_fieldDefs[i].DataType)]);
        placeholders << QStringLiteral("?");
        sets << columnName(i) + QStringLiteral(" = ?");
    }
    exec(m_db, QStringLiteral("CREATE TABLE %1 (%2)").arg(m_table, columns.join(QStringLiteral(", "))));
    QStringList names;
    for (int i = 0; i < m_fieldDefs.Count(); ++i)
        names << columnName(i);
    // Slot 1 is the row id and the fields follow from slot 2. The update below has the fields
    // first and the row id last. Post binds by these positions.
    m_insert = prepare(
        m_db, QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?, %3)")
                  .arg(m_table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    m_update = prepare(
        m_db,
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m_table, sets.join(QStringLiteral(", "))));
    QStringList blockPlaceholders;
    for (int i = 0; i < kBlockSize; ++i)
        blockPlaceholders << QStringLiteral("?");
    // The number of placeholders is fixed so that one prepared statement serves every fetch; slots
    // without a row get id 0, which no row has.
    m_block = prepare(
        m_db, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                  .arg(names.join(QStringLiteral(", ")), m_table, blockPlaceholders.join(QLatin1Char(','))));
    // The earlier TField objects are destroyed here, so references to fields do not outlive a
    // rebuild of the table.
    m_fields.clear();
    for (int i = 0; i < m_fieldDefs.Count(); ++i)
        m_fields.emplace_back(new TField(this, i, m_fieldDefs[i]));
    // Ids start at 1, which leaves 0 free to mean "no row" in m_current, in filter bounds and in
    // unused fetch slots.
    m_nextRow = 1;
    // A bulk append remembers this number and refuses to go on when it has changed.
    ++m_structureVersion;
    // Has to follow the filling of m_fields, from which it sizes its arrays.
    resetCursorState();
    m_state = TDataSetState::dsBrowse;
    m_filterCompiled = false;
}

void TClientDataSet::CreateDataSet()
{
    recreateTable();
    recheckStandingFilter();
    notifyData();
}

void TClientDataSet::recreateTable()
{
    dropTable();
    m_fields.clear();
    m_state = TDataSetState::dsInactive;
    createTable();
}

// A filter set before the table was made is checked against its new fields; one that does not
// fit is switched off and reported.
void TClientDataSet::recheckStandingFilter()
{
    if (!m_filtered || m_filter.trimmed().isEmpty())
        return;
    try {
        compileFilter(m_filter);
    } catch (const EFilterError &) {
        // The filter text is kept and just switched off. Listeners hear of the unfiltered table
        // before the error goes on to the caller, and the data set stays open.
        m_filtered = false;
        notifyData();
        throw;
    }
}

void TClientDataSet::Close()
{
    if (!Active() && m_fields.empty())
        return;
    dropTable();
    m_fields.clear();
    // Ends running bulk appends too: their next call finds another number and throws.
    ++m_structureVersion;
    resetCursorState();
    m_state = TDataSetState::dsInactive;
    m_filterCompiled = false;
    notifyData();
}

void TClientDataSet::Open()
{
    // There is no provider to load from, so Open succeeds just for a data set that is open
    // already; CreateDataSet or AssignData makes the table.
    if (!Active())
        throw EDatabaseError(QStringLiteral("%1: Missing data provider or data packet").arg(objectName()));
}

void TClientDataSet::EmptyDataSet()
{
    requireActive();
    // A pending record is dropped, not posted, as it would be deleted at once.
    if (m_state != TDataSetState::dsBrowse)
        Cancel();
    beginWrites();
    exec(m_db, QStringLiteral("DELETE FROM %1").arg(m_table));
    // Also discards the held rows, which the DELETE cannot reach. The structure stays the same, so
    // a bulk append in progress may continue.
    resetCursorState();
    notifyData();
}

// Makes this data set a copy of the source's fields and stored rows. An edit pending in the source
// is not included, and one pending here is lost. Fields are built anew, so display formats are not
// taken over. Row ids are kept, which is what allows m_allRows, m_nextRow and the ascending marks
// to be copied as they are.
void TClientDataSet::AssignData(TClientDataSet &source)
{
    source.requireActive();
    if (&source == this)
        return;
    // Rows the source holds natively are copied as they are, without going through SQLite.
    const bool copyHeld = source.allRowsHeld();
    if (copyHeld)
        source.commitWrites();
    else
        source.flushWrites();
    // Built from the source's real fields, not its definitions, which may have been changed since
    // its table was made.
    m_fieldDefs.Clear();
    for (int i = 0; i < source.FieldCount(); ++i)
        m_fieldDefs.Add(source.Fields(i).FieldName(), source.Fields(i).DataType(),
                        source.Fields(i).Required());
    recreateTable();
    QStringList names;
    for (int i = 0; i < m_fieldDefs.Count(); ++i)
        names << columnName(i);
    const QString list = names.join(QStringLiteral(", "));
    if (copyHeld)
        m_held = source.m_held;
    else
        exec(m_db, QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                       .arg(m_table, list, source.m_table));
    m_allRows = source.m_allRows;
    m_nextRow = source.m_nextRow;
    m_ascending = source.m_ascending;
    // Raised again after the reset in recreateTable, now that the rows are in place.
    ++m_dataVersion;
    recheckStandingFilter();
    First();
    notifyData();
}

TField *TClientDataSet::FindField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField &TClientDataSet::FieldByName(const QString &name) const
{
    // FindField returns null for an unknown name; this one throws, so its result can be used as a
    // reference directly.
    TField *f = FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return *f;
}

// ---------------------------------------------------------------------------------------------
// Writes: one transaction per burst of writes, closed before the next read

void TClientDataSet::beginWrites()
{
    // Autocommit is off exactly while a transaction is open, so repeated calls join the running
    // one. The connection is shared by the data sets of the thread: a transaction may hold writes
    // of several tables, and a commit from any of them ends it for all.
    if (sqlite3_get_autocommit(m_db))
        exec(m_db, QStringLiteral("BEGIN"));
}

void TClientDataSet::commitWrites()
{
    if (!sqlite3_get_autocommit(m_db))
        exec(m_db, QStringLiteral("COMMIT"));
}

void TClientDataSet::flushWrites()
{
    // Comes first because it opens a transaction itself, which the commit then closes.
    writeHeldRows();
    commitWrites();
}

// ---------------------------------------------------------------------------------------------
// Held rows: appended in bulk, kept natively until a statement needs them in SQLite

void TClientDataSet::resetHeldRows()
{
    const size_t n = m_fields.size();
    m_held = {};
    // Each field gets a slot in all three arrays, but its rows go into number or bytes according
    // to its type, plus a null mark. The index of a field is therefore the same in all of them.
    m_held.number.resize(n);
    m_held.bytes.resize(n);
    m_held.null.resize(n);
}

// Many rows per INSERT: the statement overhead per row is what makes single-row inserts slow.
void TClientDataSet::writeHeldRows()
{
    if (m_held.count == 0)
        return;
    beginWrites();
    const int n = FieldCount();
    auto bindRow = [&](sqlite3_stmt *stmt, int &slot, size_t i) {
        // The slot counter is passed by reference and runs on from row to row, so the same code
        // fills one row or many. Ids follow from the position, because held rows are consecutive:
        // the first id plus i.
        sqlite3_bind_int64(stmt, slot++, m_held.first + static_cast<qint64>(i));
        for (int f = 0; f < n; ++f) {
            const auto field = static_cast<size_t>(f);
            if (m_held.null[field][i]) {
                sqlite3_bind_null(stmt, slot++);
                continue;
            }
            switch (m_fields[field]->DataType()) {
            case TFieldType::ftInteger:
            case TFieldType::ftDateTime:
                // Held numbers are already in stored units, and within 2^53 they are exact, so a
                // plain cast is enough.
                sqlite3_bind_int64(stmt, slot++, static_cast<qint64>(m_held.number[field][i]));
                break;
            case TFieldType::ftSingle:
                sqlite3_bind_double(stmt, slot++, m_held.number[field][i]);
                break;
            case TFieldType::ftString: {
                const QByteArray &text = m_held.bytes[field][i];
                // The held arrays do not change until the step is done, so SQLite may read them in
                // place. This saves a copy of each text.
                sqlite3_bind_text(stmt, slot++, text.constData(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
                break;
            }
            case TFieldType::ftBlob: {
                const QByteArray &blob = m_held.bytes[field][i];
                sqlite3_bind_blob(stmt, slot++, blob.constData(), static_cast<int>(blob.size()),
                                  SQLITE_STATIC);
                break;
            }
            }
        }
    };
    auto step = [&](sqlite3_stmt *stmt) {
        const int rc = sqlite3_step(stmt);
        // Reset before the result is judged, so the statement can be bound again even after a
        // failure.
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE)
            throwSql(m_db, QStringLiteral("Writing the rows failed"));
    };
    // Rows per statement, limited so that the bound values stay near 30000 at most. 9 fields give
    // 3000, cut to 128; 299 fields give 100; with 30000 fields or more the division gives 0,
    // raised to 1.
    const size_t perStatement = static_cast<size_t>(std::clamp(30000 / (n + 1), 1, 128));
    size_t i = 0;
    if (perStatement > 1 && m_held.count >= perStatement) {
        QStringList names, values;
        for (int f = 0; f < n; ++f)
            names << columnName(f);
        // One placeholder for the row id and one per field: two fields give "(?,?,?)".
        const QString one = QStringLiteral("(?") + QStringLiteral(",?").repeated(n) + QLatin1Char(')');
        for (size_t r = 0; r < perStatement; ++r)
            values << one;
        sqlite3_stmt *multi =
            prepare(m_db, QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES %3")
                              .arg(m_table, names.join(QStringLiteral(", ")), values.join(QLatin1Char(','))));
        StmtGuard guard{multi};
        // Full groups go through the large statement and the rest row by row below: 300 rows at
        // 128 each make two groups and 44 single inserts.
        for (; i + perStatement <= m_held.count; i += perStatement) {
            int slot = 1;
            for (size_t r = 0; r < perStatement; ++r)
                bindRow(multi, slot, i + r);
            step(multi);
        }
    }
    for (; i < m_held.count; ++i) {
        int slot = 1;
        bindRow(m_insert, slot, i);
        step(m_insert);
    }
    resetHeldRows();
}

QVariant TClientDataSet::heldValue(qint64 row, int field) const
{
    // Ids in the held block have no gaps, so the distance to the first id is the index. The caller
    // must have made sure that the row is held; nothing is checked here.
    const auto i = static_cast<size_t>(row - m_held.first);
    const auto f = static_cast<size_t>(field);
    if (m_held.null[f][i])
        return QVariant();
    switch (m_fields[f]->DataType()) {
    case TFieldType::ftInteger:
        return QVariant(static_cast<int>(m_held.number[f][i]));
    case TFieldType::ftSingle:
        return QVariant(m_held.number[f][i]);
    case TFieldType::ftDateTime:
        return QVariant(m_held.number[f][i] / kMSecsPerDay);
    case TFieldType::ftString:
        return QVariant(QString::fromUtf8(m_held.bytes[f][i]));
    case TFieldType::ftBlob:
        return QVariant(m_held.bytes[f][i]);
    }
    return QVariant();
}

QVector<QVariant> TClientDataSet::heldRecord(qint64 row) const
{
    QVector<QVariant> record(FieldCount());
    for (int f = 0; f < FieldCount(); ++f)
        record[f] = heldValue(row, f);
    return record;
}

// The rows of `order` whose held value lies within a range on one numeric field, as SQLite's
// comparison selects them: nulls never pass, values compare as numbers in the stored units.
std::vector<qint64> TClientDataSet::heldRangeRows(const TFilterRange &range, const std::vector<qint64> &order) const
{
    // Columns are named "c" and the field number, so "c3" selects field 3. Every row of the order
    // must be held, since the index below is not checked.
    const auto field = static_cast<size_t>(range.column.mid(1).toInt());
    const std::vector<double> &value = m_held.number[field];
    const std::vector<unsigned char> &null = m_held.null[field];
    // The 0 for a missing bound is not compared with anything, because hasLow and hasHigh skip
    // that side.
    const double low = range.low.value_or(0), high = range.high.value_or(0);
    const bool hasLow = range.low.has_value(), hasHigh = range.high.has_value();
    std::vector<qint64> rows;
    for (qint64 row : order) {
        const auto i = static_cast<size_t>(row - m_held.first);
        if (null[i])
            continue;
        const double v = value[i];
        if (hasLow && !(range.lowInclusive ? v >= low : v > low))
            continue;
        if (hasHigh && !(range.highInclusive ? v <= high : v < high))
            continue;
        rows.push_back(row);
    }
    return rows;
}

// The order of an index on one numeric field without a query: the order of insertion when the
// field ascends, else a stable sort of the held values (SQLite's order: nulls first ascending,
// last descending; equal keys by row id).
bool TClientDataSet::heldOrder(const TIndexDef &def, std::vector<qint64> &order) const
{
    const QStringList names = def.Fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // An index on several fields is left to SQL.
    if (names.size() != 1)
        return false;
    const TField &field = FieldByName(names.front().trimmed());
    if (field.DataType() == TFieldType::ftString || field.DataType() == TFieldType::ftBlob)
        return false;
    const auto f = static_cast<size_t>(field.Index());
    const bool descending = def.Options & ixDescending;
    // The mark implies no nulls and no falling values, so insertion order is the index order even
    // for rows no longer held. Descending cannot just reverse it, as equal keys stay in id order:
    // values 5, 5, 7 in rows 1, 2, 3 give 3, 1, 2, not 3, 2, 1.
    if (!descending && m_ascending[f].holds) {
        order = m_allRows;
        return true;
    }
    if (!allRowsHeld())
        return false;
    const std::vector<double> &value = m_held.number[f];
    const std::vector<unsigned char> &null = m_held.null[f];
    const qint64 first = m_held.first;
    order = m_allRows;
    std::stable_sort(order.begin(), order.end(), [&](qint64 a, qint64 b) {
        const auto i = static_cast<size_t>(a - first), j = static_cast<size_t>(b - first);
        // Nulls are compared by their marks first, because a null cell holds 0 in the number
        // column and would sort among real zeros.
        if (null[i] || null[j])
            return descending ? (!null[i] && null[j]) : (null[i] && !null[j]);
        return descending ? value[i] > value[j] : value[i] < value[j];
    });
    return true;
}

void TClientDataSet::ensureSqlIndex(const QString &column)
{
    // An index is made once per column, the first time a query can use it. SQLite keeps it current
    // through later writes.
    if (m_sqlIndexes.contains(column))
        return;
    flushWrites();
    exec(m_db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2 ON %1 (%2)").arg(m_table, column));
    m_sqlIndexes << column;
}

// ---------------------------------------------------------------------------------------------
// Order and filter

void TClientDataSet::SetIndexName(const QString &name)
{
    if (!name.isEmpty()) {
        // The name and its fields are checked before anything changes, so an error leaves the old
        // order in force. On a closed data set there are no fields to check yet; activeOrder looks
        // them up when a view is built.
        const TIndexDef *def = m_indexDefs.Find(name);
        if (!def)
            throw EDatabaseError(QStringLiteral("%1: Index '%2' not found").arg(objectName(), name));
        if (Active())
            for (const QString &field : def->Fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                FieldByName(field.trimmed());
    }
    if (Active() && m_state != TDataSetState::dsBrowse)
        Post();
    if (m_indexName == name)
        return;
    m_indexName = name;
    if (Active()) {
        invalidateView(false); // the current record keeps its row and moves to its new place
        notifyData();
        notifyCurrent();
    }
}

std::optional<TFilterColumn> TClientDataSet::resolveColumn(const QString &name) const
{
    const TField *f = FindField(name);
    if (!f)
        return std::nullopt;
    return TFilterColumn{columnName(f->Index()), f->DataType()};
}

void TClientDataSet::compileFilter(const QString &text)
{
    TFilterSql sql = TranslateFilter(text, [this](const QString &n) { return resolveColumn(n); });
    // Checks the condition against the table as well, so that nothing can fail later.
    sqlite3_stmt *stmt = nullptr;
    const QString probe = QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT 0").arg(m_table, sql.condition);
    if (sqlite3_prepare_v2(m_db, probe.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw EFilterError(QStringLiteral("Invalid filter: ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
    sqlite3_finalize(stmt);
    // Stored after both the translation and the trial statement succeeded, so a filter that throws
    // leaves the previous translation intact.
    m_filterSql = sql;
    m_filterCompiled = true;
}

void TClientDataSet::SetFilter(const QString &text)
{
    if (text == m_filter)
        return;
    if (Active() && m_state != TDataSetState::dsBrowse)
        Post();
    // Compiled before m_filter is replaced: a faulty text throws here and the old filter stays in
    // use. While filtering is off the text is just kept, and SetFiltered compiles it.
    if (Active() && m_filtered && !text.trimmed().isEmpty())
        compileFilter(text);
    else
        m_filterCompiled = false;
    m_filter = text;
    if (Active() && m_filtered) {
        invalidateView(false);
        First();
        notifyData();
    }
}

void TClientDataSet::SetFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (Active() && m_state != TDataSetState::dsBrowse)
        Post();
    // Comes before the switch is turned, so a filter that does not compile leaves filtering off.
    if (on && Active() && !m_filter.trimmed().isEmpty() && !m_filterCompiled)
        compileFilter(m_filter);
    m_filtered = on;
    if (Active()) {
        invalidateView(false);
        First();
        notifyData();
    }
}

QString TClientDataSet::orderKey() const
{
    const TIndexDef *def = m_indexName.isEmpty() ? nullptr : m_indexDefs.Find(m_indexName);
    // For the fields "Time;Value" with options 1 the key is "time;value|1". Lower case, because
    // field names are matched without regard to case; an empty key means insertion order.
    return def ? def->Fields.toLower() + QLatin1Char('|') + QString::number(def->Options) : QString();
}

// Returns the row ids in the order of the chosen index, before filtering. The reference leads to
// m_allRows or into the cache, so it holds until either changes. rowsWithin compares its address
// with m_allRows to recognise insertion order, so returning a copy would lose the quick path
// there.
const std::vector<qint64> &TClientDataSet::activeOrder()
{
    if (m_indexName.isEmpty())
        return m_allRows;
    const TIndexDef *def = m_indexDefs.Find(m_indexName);
    if (!def)
        throw EDatabaseError(QStringLiteral("%1: Index '%2' not found").arg(objectName(), m_indexName));
    // Cached by what the index orders by, so redefining an index under its name is seen.
    const QString key = orderKey();
    auto it = m_orderCache.find(key);
    if (it != m_orderCache.end())
        return *it;
    std::vector<qint64> held;
    if (heldOrder(*def, held))
        return *m_orderCache.insert(key, std::move(held));
    QStringList terms;
    for (const QString &name : def->Fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const TField &f = FieldByName(name.trimmed());
        QString term = columnName(f.Index());
        if ((def->Options & ixCaseInsensitive) && f.DataType() == TFieldType::ftString)
            term += QStringLiteral(" COLLATE NOCASE");
        // DESC is set on each field but not on the row id added below, so equal keys stay in order
        // of insertion both ways.
        if (def->Options & ixDescending)
            term += QStringLiteral(" DESC");
        terms << term;
    }
    terms << QStringLiteral("rowid"); // rows with equal keys keep their order of insertion
    // The query sees just what is in the table, so held rows must be written first.
    flushWrites();
    sqlite3_stmt *stmt = prepare(
        m_db,
        QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(m_table, terms.join(QStringLiteral(", "))));
    StmtGuard guard{stmt};
    std::vector<qint64> order;
    order.reserve(m_allRows.size());
    while (sqlite3_step(stmt) == SQLITE_ROW)
        order.push_back(sqlite3_column_int64(stmt, 0));
    return *m_orderCache.insert(key, std::move(order));
}

// Rebuilds m_view if it is out of date, by the cheapest way that fits: a plain copy of the order,
// the remembered result, bounds on an ascending field, a pass over held columns, or an SQL query.
// m_posValid is cleared with it, so position() looks the current row up again.
void TClientDataSet::ensureView()
{
    requireActive();
    if (m_viewValid)
        return;
    commitWrites();
    const std::vector<qint64> &order = activeOrder();
    const bool filtering = m_filtered && !m_filter.trimmed().isEmpty();
    if (!filtering) {
        m_view = order;
    } else {
        if (!m_filterCompiled)
            compileFilter(m_filter);
        if (m_lastFiltered.Matches(m_dataVersion, orderKey(), m_filterSql.condition, m_filterSql.bindings)) {
            // The same filter switched off and on again (as on every navigator draw): no query.
            m_view = m_lastFiltered.view;
            m_viewValid = true;
            m_posValid = false;
            return;
        }
        // Rows held natively answer a range on an ascending field without going into SQLite.
        auto sqlReady = [this] {
            flushWrites();
            for (const QString &column : m_filterSql.columns)
                ensureSqlIndex(column);
        };
        // A condition that is bounds on a field is evaluated over held rows as well.
        auto conditionRows = [&](const TFilterRangeAnd &both) {
            if (both.conditionRange && allRowsHeld())
                return heldRangeRows(*both.conditionRange, order);
            sqlReady();
            return sqlView(both.condition, both.bindings, order);
        };
        const bool heldOnly = allRowsHeld() && (m_filterSql.range || (m_filterSql.rangeAnd &&
                                                                       m_filterSql.rangeAnd->conditionRange));
        // Must precede rangeRows, which may query the table through the column's index. Skipped
        // when held columns may answer alone, so that a filter does not push bulk rows into
        // SQLite.
        if (!heldOnly)
            sqlReady();
        std::optional<std::pair<qint64, qint64>> bounds;
        // The assignment is intended: rangeRows returns nothing for a field that does not ascend,
        // and the next branches then take over.
        if (m_filterSql.range && (bounds = rangeRows(*m_filterSql.range))) {
            rowsWithin(*bounds, order, order);
        } else if (m_filterSql.range && allRowsHeld()) {
            // Bounds on a field whose values are not in order ("[Acceleration max] >= 6"): one pass
            // over the held column.
            m_view = heldRangeRows(*m_filterSql.range, order);
        } else if (m_filterSql.rangeAnd && (bounds = rangeRows(m_filterSql.rangeAnd->range))) {
            // Bounds AND a condition: the condition's rows (kept while the condition stays the same,
            // as when only the bounds move) within the bounds.
            const TFilterRangeAnd &both = *m_filterSql.rangeAnd;
            if (!m_restFiltered.Matches(m_dataVersion, orderKey(), both.condition, both.bindings))
                m_restFiltered = {true,         m_dataVersion, orderKey(), both.condition, both.bindings,
                                  conditionRows(both)};
            rowsWithin(*bounds, m_restFiltered.view, order);
        } else {
            // Needed again here: heldOnly may have skipped it although the bounds turned out to be
            // on a field that does not ascend.
            sqlReady();
            m_view = sqlView(m_filterSql.condition, m_filterSql.bindings, order);
        }
        // Remembered together with everything the result depends on; a difference in any of these
        // makes Matches fail.
        m_lastFiltered = {true,  m_dataVersion, orderKey(), m_filterSql.condition, m_filterSql.bindings,
                          m_view};
    }
    m_viewValid = true;
    m_posValid = false;
}

// The rows passing an SQL condition, in `order`.
std::vector<qint64> TClientDataSet::sqlView(const QString &condition, const QVector<QVariant> &bindings,
                                            const std::vector<qint64> &order)
{
    sqlite3_stmt *stmt = prepare(m_db, QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(m_table, condition));
    StmtGuard guard{stmt};
    for (int i = 0; i < bindings.size(); ++i)
        bindPlain(stmt, i + 1, bindings[i]);
    // One byte per possible id, as ids stay below m_nextRow. SQLite may return rows in any order,
    // so they are marked first and then collected along `order`: marks on 1 and 3 with the order
    // 3, 1, 2 give the view 3, 1.
    std::vector<unsigned char> passes(static_cast<size_t>(m_nextRow), 0);
    size_t count = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        passes[static_cast<size_t>(sqlite3_column_int64(stmt, 0))] = 1;
        ++count;
    }
    // A loop that ended in an error must not pass for a shorter result.
    if (rc != SQLITE_DONE)
        throwSql(m_db, QStringLiteral("Filter failed"));
    std::vector<qint64> view;
    view.reserve(count);
    for (qint64 row : order)
        if (passes[static_cast<size_t>(row)])
            view.push_back(row);
    return view;
}

// The view: the rows of `rows` (a subsequence of `order`) whose ids lie in [bounds.first, bounds.second].
void TClientDataSet::rowsWithin(std::pair<qint64, qint64> bounds, const std::vector<qint64> &rows,
                                const std::vector<qint64> &order)
{
    const auto [first, last] = bounds;
    m_view.clear();
    // 0 means that no row satisfies that bound. The first may also exceed the last when the range
    // falls between two values: with 1 in row 1 and 5 in row 2, bounds 2 to 4 give first 2 and
    // last 1.
    if (first == 0 || last == 0 || first > last)
        return;
    // Both ends are found by binary search, which needs ascending ids. In an index order the ids
    // are mixed, so each row is tested.
    if (&order == &m_allRows) { // ids ascend in the order of insertion
        auto from = std::lower_bound(rows.begin(), rows.end(), first);
        auto to = std::upper_bound(from, rows.end(), last);
        m_view.assign(from, to);
    } else {
        for (qint64 row : rows)
            if (row >= first && row <= last)
                m_view.push_back(row);
    }
}

// The rows of a range filter on an ascending field: SQLite finds the first row at or above the
// low bound and the last row at or below the high bound through the field's index; the rows
// between them, and only they, pass. The ids of those first and last rows ({0, 0} when no row
// passes); nullopt when the field is not ascending.
std::optional<std::pair<qint64, qint64>> TClientDataSet::rangeRows(const TFilterRange &range)
{
    const int field = range.column.mid(1).toInt();
    if (field < 0 || field >= FieldCount() || !m_ascending[static_cast<size_t>(field)].holds)
        return std::nullopt;
    if (m_allRows.empty())
        return std::pair<qint64, qint64>{0, 0};
    auto heldBoundRow = [&](bool low, double value, bool inclusive) -> qint64 {
        const std::vector<double> &column = m_held.number[static_cast<size_t>(field)];
        // The values ascend: the first row at or above the low bound, the last at or below the high.
        const auto it = (low == inclusive) ? std::lower_bound(column.begin(), column.end(), value)
                                           : std::upper_bound(column.begin(), column.end(), value);
        // Take values 1, 2, 2, 5 in rows 10 to 13. A low bound of 2 inclusive finds index 1, row
        // 11; a high bound of 2 inclusive finds index 3 and steps back to row 12. Running off
        // either end gives 0, no row.
        if (low)
            return it == column.end() ? 0 : m_held.first + (it - column.begin());
        return it == column.begin() ? 0 : m_held.first + (it - column.begin()) - 1;
    };
    auto boundRow = [&](bool low, double value, bool inclusive) -> qint64 {
        if (allRowsHeld())
            return heldBoundRow(low, value, inclusive);
        // A low bound takes the smallest passing value with the lowest id, a high bound the
        // largest with the highest id, so rows with equal values at the border are included.
        const QString op = low ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                               : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
        const QString dir = low ? QString() : QStringLiteral(" DESC");
        sqlite3_stmt *stmt =
            prepare(m_db, QStringLiteral("SELECT rowid FROM %1 WHERE %2 %3 ? ORDER BY %2%4, rowid%4 LIMIT 1")
                              .arg(m_table, range.column, op, dir));
        StmtGuard guard{stmt};
        bindBound(stmt, 1, value);
        return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    };
    // An open side takes the end of the table. That is right because an ascending field has no
    // nulls, which a range would have to leave out.
    const qint64 first = range.low ? boundRow(true, *range.low, range.lowInclusive) : m_allRows.front();
    const qint64 last = range.high ? boundRow(false, *range.high, range.highInclusive) : m_allRows.back();
    return std::pair<qint64, qint64>{first, last};
}

void TClientDataSet::invalidateView(bool dataChanged)
{
    if (dataChanged) {
        // Orders depend on the rows but not on the filter, so a change of filter or index keeps
        // them.
        m_orderCache.clear();
    }
    // Asked while the old view still stands: m_pos is then where a record that drops out of the
    // next view gives way to its successor. With an invalid view the call would start a rebuild.
    if (m_viewValid && !m_posValid && m_current != 0)
        position(); // remember where the current record stood
    m_viewValid = false;
    m_posValid = false;
}

// The position of the current record in the view. A current record that has left the view
// (filtered out by an edit) gives way to the row now at its old position.
int TClientDataSet::position()
{
    ensureView();
    if (m_posValid)
        return m_pos;
    const int oldPos = m_pos;
    m_pos = -1;
    if (m_current != 0) {
        // The current record is known by its id, so after a change of order or filter it is
        // searched for in the new view.
        auto it = std::find(m_view.begin(), m_view.end(), m_current);
        if (it != m_view.end())
            m_pos = static_cast<int>(it - m_view.begin());
    }
    if (m_pos < 0 && !m_view.empty()) {
        // If the record stood at position 4 and the new view has 3 rows, the last one, position 2,
        // becomes current. An old position of -1 gives the first row. No signal is sent for this
        // change.
        m_pos = std::clamp(oldPos, 0, static_cast<int>(m_view.size()) - 1);
        m_current = m_view[static_cast<size_t>(m_pos)];
    }
    if (m_view.empty()) {
        m_current = 0;
        m_eof = m_bof = true;
    }
    m_posValid = true;
    return m_pos;
}

// Moves the cursor to a position clamped into the view and reports a change if another row became
// current. The end flags are not touched: each caller sets them by its own rule after the call.
void TClientDataSet::moveTo(int pos)
{
    ensureView();
    const qint64 before = m_current;
    if (m_view.empty()) {
        m_current = 0;
        m_pos = -1;
    } else {
        m_pos = std::clamp(pos, 0, static_cast<int>(m_view.size()) - 1);
        m_current = m_view[static_cast<size_t>(m_pos)];
    }
    m_posValid = true;
    if (m_current != before)
        notifyCurrent();
}

// ---------------------------------------------------------------------------------------------
// Cursor

int TClientDataSet::RecordCount()
{
    ensureView();
    return static_cast<int>(m_view.size());
}

int TClientDataSet::RecNo()
{
    if (m_state == TDataSetState::dsInsert)
        return 0;
    // Counted from 1. An empty view has position -1 and so gives 0, like a record being inserted.
    return position() + 1;
}

void TClientDataSet::SetRecNo(int recNo)
{
    checkBrowseMode();
    // Numbers outside the view stop at its first or last row, so this does not set an end flag
    // unless the view is empty.
    moveTo(recNo - 1);
    m_eof = m_bof = m_view.empty();
}

void TClientDataSet::First()
{
    checkBrowseMode();
    moveTo(0);
    m_bof = true;
    m_eof = m_view.empty();
}

void TClientDataSet::Last()
{
    checkBrowseMode();
    moveTo(static_cast<int>(RecordCount()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void TClientDataSet::Next()
{
    MoveBy(1);
}

void TClientDataSet::Prior()
{
    MoveBy(-1);
}

void TClientDataSet::MoveBy(int distance)
{
    checkBrowseMode();
    const int pos = position();
    const int last = static_cast<int>(m_view.size()) - 1;
    if (m_view.empty()) {
        m_eof = m_bof = true;
        return;
    }
    const int target = pos + distance;
    moveTo(target);
    // The flag is set by trying to go past the end, not by reaching it. In a view of 10 rows,
    // moving 5 on from position 8 stops at 9 with Eof true, while moving 1 reaches 9 with Eof
    // false. A loop of "while not Eof, Next" therefore handles the last row too.
    m_eof = distance > 0 && target > last;
    m_bof = distance < 0 && target < 0;
}

bool TClientDataSet::Eof()
{
    if (!Active())
        return true;
    // Called for its effect: it brings the view up to date, which may turn out empty and set the
    // flags. A closed data set reports true, so loops over it end.
    position();
    return m_eof || m_view.empty();
}

bool TClientDataSet::Bof()
{
    if (!Active())
        return true;
    position();
    return m_bof || m_view.empty();
}

TBookmark TClientDataSet::GetBookmark()
{
    requireActive();
    position();
    // The bookmark is the row id, so it survives a change of order. An empty view gives id 0.
    return TBookmark{m_current};
}

bool TClientDataSet::BookmarkValid(const TBookmark &bookmark)
{
    if (!Active() || bookmark.IsNull())
        return false;
    ensureView();
    return std::find(m_view.begin(), m_view.end(), bookmark.row) != m_view.end();
}

void TClientDataSet::GotoBookmark(const TBookmark &bookmark)
{
    checkBrowseMode();
    ensureView();
    auto it = std::find(m_view.begin(), m_view.end(), bookmark.row);
    // A row that is filtered out now counts as not found, and the cursor stays where it is.
    if (bookmark.IsNull() || it == m_view.end())
        throw EDatabaseError(QStringLiteral("%1: Record not found").arg(objectName()));
    moveTo(static_cast<int>(it - m_view.begin()));
    m_eof = m_bof = false;
}

// Moves to the first row in view order whose field equals the value and returns true; without a
// match the cursor stays put. Numbers and dates in held rows are compared natively, everything
// else through SQL.
bool TClientDataSet::Locate(const QString &fieldName, const QVariant &value, TLocateOptions options)
{
    checkBrowseMode();
    const TField &field = FieldByName(fieldName);
    ensureView();
    const QString column = columnName(field.Index());
    QString condition;
    QVariant bound;
    if (!value.isValid()) {
        condition = column + QStringLiteral(" IS NULL");
    } else if (field.DataType() == TFieldType::ftString) {
        const QString text = value.toString();
        // A partial key compares just the start of the column: for "ab" the condition is
        // substr(c2, 1, 2) = ?, if the field is number 2.
        const QString lhs = (options & loPartialKey)
                                ? QStringLiteral("substr(%1, 1, %2)").arg(column).arg(text.size())
                                : column;
        condition = lhs + ((options & loCaseInsensitive) ? QStringLiteral(" = ? COLLATE NOCASE")
                                                         : QStringLiteral(" = ?"));
        bound = text;
    } else if (field.DataType() == TFieldType::ftBlob) {
        throw EDatabaseError(
            QStringLiteral("%1: Cannot locate on the field '%2'").arg(objectName(), fieldName));
    } else {
        QVariant converted;
        try {
            // Uses the conversion of a stored value, so the search rounds in the same way: 3.7 on
            // an integer field looks for 4.
            converted = toFieldType(field.m_def, value);
        } catch (const EDatabaseError &) {
            return false; // a value the field cannot hold matches no row
        }
        condition = column + QStringLiteral(" = ?");
        // The column holds milliseconds, so the day number is turned into them before comparing.
        bound = field.DataType() == TFieldType::ftDateTime
                    ? QVariant(static_cast<qlonglong>(dateTimeMSecs(converted.toDouble(), field.FieldName())))
                    : converted;
        if (field.DataType() == TFieldType::ftInteger)
            bound = QVariant(static_cast<qlonglong>(converted.toInt()));
    }
    // A search for null has no bound value and takes the SQL way.
    if (field.DataType() != TFieldType::ftString && bound.isValid() && allRowsHeld()) {
        // Rows held natively are searched where they are, in the field's stored units, without
        // writing them into SQLite first.
        const double wanted = bound.toDouble();
        const auto f = static_cast<size_t>(field.Index());
        const std::vector<double> &numbers = m_held.number[f];
        const std::vector<unsigned char> &nulls = m_held.null[f];
        for (size_t i = 0; i < m_view.size(); ++i) {
            const auto k = static_cast<size_t>(m_view[i] - m_held.first);
            if (!nulls[k] && numbers[k] == wanted) {
                moveTo(static_cast<int>(i));
                m_eof = m_bof = false;
                return true;
            }
        }
        return false;
    }
    // The index holds whole values in exact case, so it is not made for a partial or caseless text
    // search.
    if (field.DataType() != TFieldType::ftString || !(options & (loPartialKey | loCaseInsensitive)))
        ensureSqlIndex(column);
    flushWrites();
    sqlite3_stmt *stmt =
        prepare(m_db, QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(m_table, condition));
    StmtGuard guard{stmt};
    if (bound.isValid())
        bindPlain(stmt, 1, bound);
    // The query covers the whole table without regard to filter and order. Walking the view picks
    // the first match that is visible, and matches that are filtered out do not count.
    std::unordered_set<qint64> matches;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        matches.insert(sqlite3_column_int64(stmt, 0));
    if (matches.empty())
        return false;
    for (size_t i = 0; i < m_view.size(); ++i) {
        if (matches.count(m_view[i])) {
            moveTo(static_cast<int>(i));
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Records

const QVector<QVariant> &TClientDataSet::recordAt(int pos)
{
    const qint64 row = m_view[static_cast<size_t>(pos)];
    auto it = m_records.constFind(row);
    if (it != m_records.constEnd())
        return *it;
    fetchBlock(pos);
    return m_records[row];
}

void TClientDataSet::fetchBlock(int pos)
{
    commitWrites();
    // Emptied before the block is read, so the record asked for cannot be thrown out again.
    if (m_records.size() > kRecordCacheMax)
        m_records.clear();
    // A block around the position, mostly ahead of it: serves walks in both directions. Held rows
    // come from their native values, the others from one query.
    const int start = std::max(0, pos - kBlockSize / 8);
    const int end = std::min(static_cast<int>(m_view.size()), start + kBlockSize);
    // SQLite refuses new bindings on a statement that is still stepping.
    sqlite3_reset(m_block);
    bool query = false;
    for (int i = 0; i < kBlockSize; ++i) {
        const int p = start + i;
        qint64 row = p < end ? m_view[static_cast<size_t>(p)] : 0;
        if (row != 0 && m_held.Contains(row)) {
            m_records.insert(row, heldRecord(row));
            // The record is in the cache already, so its slot gets the id that matches nothing. If
            // this happens to each slot, the query is not run.
            row = 0;
        }
        query = query || row != 0;
        sqlite3_bind_int64(m_block, i + 1, row);
    }
    if (!query)
        return;
    const int n = FieldCount();
    while (sqlite3_step(m_block) == SQLITE_ROW) {
        QVector<QVariant> record(n);
        for (int f = 0; f < n; ++f)
            record[f] = columnValue(m_block, f + 1, m_fields[static_cast<size_t>(f)]->DataType());
        // Stored by row id, since the query does not return rows in the order of the slots.
        m_records.insert(sqlite3_column_int64(m_block, 0), record);
    }
    // Ends the read, so the statement holds nothing open in the database until the next fetch.
    sqlite3_reset(m_block);
}

// Reads by view position without moving the cursor. It gives stored values, so an edit in progress
// is not seen here; positions and fields out of range give an invalid value.
QVariant TClientDataSet::ValueAt(int row, int field)
{
    ensureView();
    if (row < 0 || row >= static_cast<int>(m_view.size()) || field < 0 || field >= FieldCount())
        return QVariant();
    // A held row gives one value without building (and caching) its whole record.
    const qint64 id = m_view[static_cast<size_t>(row)];
    if (m_held.Contains(id))
        return heldValue(id, field);
    return recordAt(row)[field];
}

QVariant TClientDataSet::currentValue(int field)
{
    // While a record is edited or inserted the buffer is its content, and the view is not
    // consulted.
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return m_buffer[field];
    if (!Active())
        return QVariant();
    if (m_current != 0 && !m_viewValid && m_current == m_posted.row)
        return m_posted.record[field]; // right after a post, without rebuilding the view
    const int pos = position();
    if (pos < 0)
        return QVariant();
    return recordAt(pos)[field];
}

// Converts a value to what the field can store and throws if it does not fit; missing values
// become an invalid QVariant, which is stored as null. Rounding takes place here, so the buffer
// already shows what will be read back after Post.
QVariant TClientDataSet::toFieldType(const TFieldDef &def, const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (def.DataType) {
    case TFieldType::ftInteger: {
        // Rounded before the range test: 2147483647.4 is accepted as 2147483647, while
        // 2147483647.5 becomes 2147483648 and is refused.
        const double d = std::round(toNumber(value, def.Name));
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            throw EDatabaseError(QStringLiteral("%1 is not a valid integer value for field '%2'")
                                     .arg(value.toString(), def.Name));
        return QVariant(static_cast<int>(d));
    }
    case TFieldType::ftSingle:
        return QVariant(singleValue(toNumber(value, def.Name), def.Name));
    case TFieldType::ftDateTime:
        return QVariant(dateTimeMSecs(toNumber(value, def.Name), def.Name) / kMSecsPerDay);
    case TFieldType::ftString:
        return QVariant(value.toString());
    case TFieldType::ftBlob:
        return QVariant(value.toByteArray());
    }
    return QVariant();
}

void TClientDataSet::setBufferValue(int field, const QVariant &value)
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    // The conversion throws before the assignment, so a refused value leaves the old one in the
    // buffer.
    m_buffer[field] = toFieldType(m_fields[static_cast<size_t>(field)]->m_def, value);
}

// ---------------------------------------------------------------------------------------------
// Editing

void TClientDataSet::Append()
{
    requireActive();
    if (m_state != TDataSetState::dsBrowse)
        Post();
    // A buffer of nulls. No id is used up and m_current stays until Post, so Cancel returns to the
    // record that was current.
    m_buffer = QVector<QVariant>(FieldCount());
    m_state = TDataSetState::dsInsert;
}

void TClientDataSet::Insert()
{
    // New rows go to the end of the insertion order; there is no inserting at a position.
    Append();
}

void TClientDataSet::Edit()
{
    requireActive();
    // An edit or insert under way keeps its buffer.
    if (m_state != TDataSetState::dsBrowse)
        return;
    const int pos = position();
    if (pos < 0) {
        Append(); // editing an empty table starts a new row
        return;
    }
    // A copy, so changes reach neither the cache nor the table before Post, and Cancel can simply
    // drop it.
    m_buffer = recordAt(pos);
    m_state = TDataSetState::dsEdit;
}

void TClientDataSet::Cancel()
{
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) {
        m_buffer.clear();
        m_state = TDataSetState::dsBrowse;
    }
}

// Writes the buffer as a new row or over the current one. Nothing happens outside edit and insert;
// if a required field is empty or the write fails, it throws with state and buffer kept, so the
// record can be corrected or cancelled. After the write, the caches, ascending marks, cursor and
// listeners are brought up to date in that order.
void TClientDataSet::Post()
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields(i).Required() && !m_buffer[i].isValid())
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(Fields(i).FieldName()));
    const bool inserting = m_state == TDataSetState::dsInsert;
    if (!inserting)
        writeHeldRows(); // the row to update must be in SQLite
    beginWrites();
    sqlite3_stmt *stmt = inserting ? m_insert : m_update;
    // A new row takes the next id, but m_nextRow moves on only after the step has succeeded.
    const qint64 row = inserting ? m_nextRow : m_current;
    int slot = 1;
    if (inserting)
        sqlite3_bind_int64(stmt, slot++, row);
    for (int i = 0; i < FieldCount(); ++i)
        bindValue(stmt, slot++, Fields(i).DataType(), m_buffer[i]);
    if (!inserting)
        sqlite3_bind_int64(stmt, slot, row);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        throwSql(m_db, QStringLiteral("Posting the record failed"));
    if (inserting) {
        ++m_nextRow;
        m_allRows.push_back(row);
    }
    for (int i = 0; i < FieldCount(); ++i) {
        Ascending &a = m_ascending[static_cast<size_t>(i)];
        if (!a.holds)
            continue;
        const QVariant &v = m_buffer[i];
        // Compared in stored units, as the filters compare them.
        const double d = Fields(i).DataType() == TFieldType::ftDateTime
                             ? std::round(v.toDouble() * kMSecsPerDay)
                             : v.toDouble();
        // An insert keeps the mark while values do not fall: 1, 3, 3 keep it and a following 2
        // clears it. A null clears it as well. Once cleared it stays so until the table is reset.
        if (!inserting || !v.isValid() || (a.last && d < *a.last))
            a.holds = false; // an edit may break the order anywhere: give up on the field
        a.last = d;
    }
    // Refreshes a cached copy that would otherwise still show the old values; an inserted row is
    // not in the cache yet.
    if (!inserting && m_records.contains(row))
        m_records.insert(row, m_buffer);
    m_posted = {row, m_buffer}; // the posted row stays readable without a query
    m_buffer.clear();
    ++m_dataVersion;
    m_state = TDataSetState::dsBrowse;
    // Comes before m_current is set, because it may still record the position of the old current
    // row in the old view. If the posted row does not pass the filter, position() uses that place.
    invalidateView(true);
    m_current = row;
    m_eof = m_bof = false;
    notifyData();
    notifyCurrent();
}

// ---------------------------------------------------------------------------------------------
// Notifications

void TClientDataSet::DisableControls()
{
    // Calls nest: signals are held back until EnableControls has been called as often as this.
    ++m_disableCount;
}

void TClientDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0)
        return;
    // The pending marks are copied and cleared before anything is emitted, so a handler that
    // disables and enables again starts afresh. However many changes were made, each signal goes
    // out once, the data before the current record.
    const bool data = m_pendingData, current = m_pendingCurrent;
    m_pendingData = m_pendingCurrent = false;
    if (data)
        emit DataSetChanged();
    if (current)
        emit CurrentChanged();
}

void TClientDataSet::notifyData()
{
    if (m_disableCount > 0)
        m_pendingData = true;
    else
        emit DataSetChanged();
}

void TClientDataSet::notifyCurrent()
{
    if (m_disableCount > 0)
        m_pendingCurrent = true;
    else
        emit CurrentChanged();
}

// ---------------------------------------------------------------------------------------------
// Bulk append

TBulkAppend::TBulkAppend(TClientDataSet &table) : m_table(&table)
{
    table.requireActive();
    if (table.m_state != TDataSetState::dsBrowse)
        table.Post();
    const auto n = static_cast<size_t>(table.FieldCount());
    // The table's structure at the start; the setters and posts compare it, because the copied
    // types below would not fit a rebuilt table.
    m_structure = table.m_structureVersion;
    for (const auto &field : table.m_fields) {
        m_types.push_back(field->DataType());
        m_required.push_back(field->Required() ? 1 : 0);
    }
    // The row being put together, in stored units. m_set tells which fields have a value; the
    // others become null.
    m_number.assign(n, 0.0);
    m_bytes.assign(n, QByteArray());
    m_set.assign(n, 0);
}

TBulkAppend::~TBulkAppend()
{
    try {
        Finish();
    } catch (...) {
        // A handler of the signals failed; a destructor cannot report it.
    }
}

// Returns the field after checking that the append is still running, the table has not been
// rebuilt and the index is in range. Each case throws its own message.
const TField &TBulkAppend::fieldOf(int field) const
{
    if (!m_table)
        throw EDatabaseError(QStringLiteral("The bulk append has finished"));
    if (m_table->m_structureVersion != m_structure)
        throw EDatabaseError(
            QStringLiteral("%1: The table changed during a bulk append").arg(m_table->objectName()));
    if (field < 0 || field >= m_table->FieldCount())
        throw EDatabaseError(
            QStringLiteral("%1: Field index %2 out of range").arg(m_table->objectName()).arg(field));
    return m_table->Fields(field);
}

void TBulkAppend::setNumber(int field, double value)
{
    const auto f = static_cast<size_t>(field);
    // The same tests as in fieldOf, done inline to spare the lookup for each value; if one fails,
    // fieldOf is called for its exception.
    if (!m_table || m_table->m_structureVersion != m_structure || field < 0 || f >= m_types.size())
        fieldOf(field); // throws
    const TFieldType type = m_types[f];
    if (type == TFieldType::ftString || type == TFieldType::ftBlob) {
        SetValue(field, QVariant(value));
        return;
    }
    // The conversions of the field's setters, without the QVariant.
    if (!std::isfinite(value))
        throw EDatabaseError(QStringLiteral("'%1' is not a valid value for field '%2'")
                                 .arg(QVariant(value).toString(), fieldOf(field).FieldName()));
    if (type == TFieldType::ftInteger) {
        const double d = std::round(value);
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            throw EDatabaseError(QStringLiteral("%1 is not a valid integer value for field '%2'")
                                     .arg(QVariant(value).toString(), fieldOf(field).FieldName()));
        m_number[f] = d;
    } else if (type == TFieldType::ftSingle) {
        // The field's name is looked up only for the message of a value it cannot take.
        m_number[f] = std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())
                          ? static_cast<double>(static_cast<float>(value))
                          : singleValue(value, fieldOf(field).FieldName());
    } else {
        // The same product is tested and rounded; dateTimeMSecs is reached just for a value it
        // refuses, for the sake of its message.
        m_number[f] = IsStorableDateTime(value) ? std::round(value * kMSecsPerDay)
                                                : dateTimeMSecs(value, fieldOf(field).FieldName());
    }
    m_set[f] = 1;
}

void TBulkAppend::SetValue(int field, const QVariant &value)
{
    const TField &column = fieldOf(field);
    const TFieldDef def{column.FieldName(), column.DataType(), column.Required()};
    const QVariant v = m_table->toFieldType(def, value);
    const auto f = static_cast<size_t>(field);
    // An empty value makes the field null, which also undoes a value set earlier for the same row.
    m_set[f] = v.isValid() ? 1 : 0;
    if (!v.isValid())
        return;
    switch (def.DataType) {
    case TFieldType::ftInteger:
        m_number[f] = v.toInt();
        break;
    case TFieldType::ftSingle:
        m_number[f] = v.toDouble();
        break;
    case TFieldType::ftDateTime:
        m_number[f] = std::round(v.toDouble() * kMSecsPerDay);
        break;
    case TFieldType::ftString:
        m_bytes[f] = v.toString().toUtf8();
        break;
    case TFieldType::ftBlob:
        m_bytes[f] = v.toByteArray();
        break;
    }
}

void TBulkAppend::SetNull(int field)
{
    // Clearing the mark is enough: the old number or text stays behind but is not read while the
    // mark is 0. An index out of range is ignored.
    if (field >= 0 && static_cast<size_t>(field) < m_set.size())
        m_set[static_cast<size_t>(field)] = 0;
}

void TBulkAppend::Reserve(int rows)
{
    // Reserving merely spares reallocation, so it returns quietly where the setters would throw.
    if (!m_table || rows <= 0 || m_table->m_structureVersion != m_structure)
        return;
    TClientDataSet::HeldRows &held = m_table->m_held;
    const size_t total = held.count + static_cast<size_t>(rows);
    for (size_t f = 0; f < m_types.size(); ++f) {
        held.null[f].reserve(total);
        if (m_types[f] == TFieldType::ftString || m_types[f] == TFieldType::ftBlob)
            held.bytes[f].reserve(total);
        else
            held.number[f].reserve(total);
    }
    m_table->m_allRows.reserve(m_table->m_allRows.size() + static_cast<size_t>(rows));
}

// Moves the assembled row into the held columns without touching SQLite. The row gets the next id
// and becomes the current record, but no signal is sent: Finish reports all rows together. A
// missing required value throws before anything is added.
void TBulkAppend::Post()
{
    if (!m_table)
        throw EDatabaseError(QStringLiteral("The bulk append has finished"));
    TClientDataSet &t = *m_table;
    t.requireActive();
    if (t.m_structureVersion != m_structure)
        throw EDatabaseError(
            QStringLiteral("%1: The table changed during a bulk append").arg(t.objectName()));
    if (t.m_state != TDataSetState::dsBrowse)
        t.Post();
    for (size_t i = 0; i < m_set.size(); ++i)
        if (m_required[i] && !m_set[i])
            throw EDatabaseError(
                QStringLiteral("Field '%1' must have a value").arg(t.m_fields[i]->FieldName()));
    TClientDataSet::HeldRows &held = t.m_held;
    // If rows 5 to 7 are held and row 8 was posted singly, the next id is 9 while the block would
    // continue at 8. Since held values are found by distance from the first id, the block is
    // written out and a new one starts.
    if (held.count > 0 && held.first + static_cast<qint64>(held.count) != t.m_nextRow)
        t.writeHeldRows(); // rows were posted in between: the held ones must stay consecutive
    if (held.count == 0)
        held.first = t.m_nextRow;
    const qint64 row = t.m_nextRow;
    for (size_t f = 0; f < m_set.size(); ++f) {
        const TFieldType type = m_types[f];
        const bool isNumber = type != TFieldType::ftString && type != TFieldType::ftBlob;
        held.null[f].push_back(m_set[f] ? 0 : 1);
        if (isNumber)
            held.number[f].push_back(m_set[f] ? m_number[f] : 0.0);
        else
            held.bytes[f].push_back(m_set[f] ? m_bytes[f] : QByteArray());
        TClientDataSet::Ascending &a = t.m_ascending[f];
        if (!a.holds)
            continue;
        const double d = m_set[f] ? m_number[f] : 0.0;
        if (!m_set[f] || (a.last && d < *a.last))
            a.holds = false;
        a.last = d;
    }
    ++held.count;
    t.m_allRows.push_back(row);
    ++t.m_nextRow;
    ++t.m_dataVersion;
    // After the first row of a burst there is usually nothing left to invalidate, and the call is
    // saved.
    if (t.m_viewValid || !t.m_orderCache.isEmpty())
        t.invalidateView(true);
    t.m_posValid = false;
    t.m_current = row;
    t.m_eof = t.m_bof = false;
    // Fields not set for the next row become null instead of repeating this one.
    std::fill(m_set.begin(), m_set.end(), 0);
    ++m_added;
}

// Adds Count rows from column arrays, starting at index First. The values are checked in advance;
// if they all fit, whole columns are copied at once, otherwise the rows take the way through
// setNumber and Post. Both ways store the same values, row ids and ascending marks.
void TBulkAppend::PostRows(size_t First, size_t Count, const std::vector<TColumn> &Columns)
{
    if (!m_table)
        throw EDatabaseError(QStringLiteral("The bulk append has finished"));
    if (Columns.size() != m_types.size())
        throw EDatabaseError(QStringLiteral("%1: %2 columns given for %3 fields")
                                 .arg(m_table->objectName())
                                 .arg(Columns.size())
                                 .arg(m_types.size()));
    // A half-filled row would get mixed into the rows given here, so it has to be posted first.
    if (std::find(m_set.begin(), m_set.end(), 1) != m_set.end())
        throw EDatabaseError(QStringLiteral("%1: A row was begun before the rows").arg(m_table->objectName()));
    if (Count == 0)
        return;
    // No Values array means null in every row, no Set array means a value in every row. Marks
    // should be 0 or 1, as the check of text columns below searches for 1.
    auto isSet = [](const TColumn &c, size_t r) { return c.Values && (!c.Set || c.Set[r]); };
    // Whether every value can be stored as Post stores it (the setters' checks, without rounding: no
    // value crosses a bound by it); else the rows go one by one, so that the refusal comes where it
    // comes for them.
    bool storable = m_table->Active() && m_table->m_structureVersion == m_structure;
    const size_t end = First + Count;
    for (size_t f = 0; f < m_types.size() && storable; ++f) {
        const TColumn &c = Columns[f];
        if (!c.Values) {
            storable = !m_required[f];
            continue;
        }
        // One unset cell in a required column is enough to leave the quick way.
        if (c.Set && m_required[f])
            storable = std::find(c.Set + First, c.Set + end, 0) == c.Set + end;
        const double *v = c.Values;
        const unsigned char *set = c.Set;
        bool bad = false;
        switch (m_types[f]) {
        case TFieldType::ftInteger:
            for (size_t r = First; r < end; ++r)
                bad |= (!set || set[r]) && !(v[r] > -2147483648.5 && v[r] < 2147483647.5);
            break;
        case TFieldType::ftSingle:
            for (size_t r = First; r < end; ++r)
                bad |= (!set || set[r]) && !(std::fabs(v[r]) <= static_cast<double>(std::numeric_limits<float>::max()));
            break;
        case TFieldType::ftDateTime:
            for (size_t r = First; r < end; ++r)
                bad |= (!set || set[r]) && !IsStorableDateTime(v[r]);
            break;
        default:
            // Texts and blobs take the row-by-row way unless they are null.
            bad = !set || std::find(set + First, set + end, 1) != set + end;
            break;
        }
        storable = storable && !bad;
    }
    if (!storable) {
        // Rows before the refused one are appended, and the exception comes from the same row as
        // with single posts.
        for (size_t r = First; r < end; ++r) {
            for (size_t f = 0; f < m_types.size(); ++f)
                if (isSet(Columns[f], r))
                    setNumber(int(f), Columns[f].Values[r]);
            Post();
        }
        return;
    }

    // What Post does for each row, a field at a time.
    TClientDataSet &t = *m_table;
    if (t.m_state != TDataSetState::dsBrowse)
        t.Post();
    TClientDataSet::HeldRows &held = t.m_held;
    if (held.count > 0 && held.first + static_cast<qint64>(held.count) != t.m_nextRow)
        t.writeHeldRows(); // rows were posted in between: the held ones must stay consecutive
    if (held.count == 0)
        held.first = t.m_nextRow;
    for (size_t f = 0; f < m_types.size(); ++f) {
        const TColumn &c = Columns[f];
        const TFieldType type = m_types[f];
        std::vector<unsigned char> &nulls = held.null[f];
        if (type == TFieldType::ftString || type == TFieldType::ftBlob) {
            // Null in every row (checked above).
            nulls.resize(nulls.size() + Count, 1);
            held.bytes[f].resize(held.bytes[f].size() + Count);
            t.m_ascending[f].holds = false;
            continue;
        }
        std::vector<double> &numbers = held.number[f];
        const size_t at = numbers.size();
        // New numbers start as 0.0, so a column without values needs no further filling.
        nulls.resize(nulls.size() + Count);
        numbers.resize(at + Count);
        // Taken after both resizes, which may move the arrays.
        unsigned char *nullOut = nulls.data() + (nulls.size() - Count);
        double *out = numbers.data() + at;
        const double *v = c.Values ? c.Values + First : nullptr;
        const unsigned char *set = c.Set ? c.Set + First : nullptr;
        for (size_t r = 0; r < Count; ++r)
            nullOut[r] = v && (!set || set[r]) ? 0 : 1;
        if (v) {
            // The conversions of setNumber; a null cell holds 0.
            if (type == TFieldType::ftInteger)
                for (size_t r = 0; r < Count; ++r)
                    out[r] = nullOut[r] ? 0.0 : RoundHalfAwayFromZero(v[r]);
            else if (type == TFieldType::ftSingle)
                for (size_t r = 0; r < Count; ++r)
                    out[r] = nullOut[r] ? 0.0 : static_cast<double>(static_cast<float>(v[r]));
            else
                for (size_t r = 0; r < Count; ++r)
                    out[r] = nullOut[r] ? 0.0 : RoundHalfAwayFromZero(v[r] * kMSecsPerDay);
        }
        TClientDataSet::Ascending &a = t.m_ascending[f];
        for (size_t r = 0; r < Count && a.holds; ++r) {
            // The same rule as in Post: a null or a falling value clears the mark, and the loop
            // then ends.
            if (nullOut[r] || (a.last && out[r] < *a.last))
                a.holds = false;
            a.last = out[r];
        }
    }
    held.count += Count;
    const size_t rowsBefore = t.m_allRows.size();
    t.m_allRows.resize(rowsBefore + Count);
    // Ids run on from m_nextRow without gaps: 3 rows at 11 get 11, 12 and 13, and m_nextRow
    // becomes 14.
    std::iota(t.m_allRows.begin() + static_cast<std::ptrdiff_t>(rowsBefore), t.m_allRows.end(), t.m_nextRow);
    t.m_nextRow += static_cast<qint64>(Count);
    // Raised by the number of rows, as that many single posts would have done.
    t.m_dataVersion += Count;
    if (t.m_viewValid || !t.m_orderCache.isEmpty())
        t.invalidateView(true);
    t.m_posValid = false;
    t.m_current = t.m_nextRow - 1;
    t.m_eof = t.m_bof = false;
    m_added += static_cast<int>(Count);
}

void TBulkAppend::Finish()
{
    if (!m_table)
        return;
    TClientDataSet &t = *m_table;
    // Cleared before the signals go out, so a handler or the destructor that calls Finish again
    // finds nothing to do, and later setters throw.
    m_table = nullptr;
    // No signals when no row was added or the table was closed in the meantime.
    if (m_added == 0 || !t.Active())
        return;
    // Lets currentValue read the last row at once, without rebuilding the view for it.
    if (t.m_held.Contains(t.m_current))
        t.m_posted = {t.m_current, t.heldRecord(t.m_current)};
    t.notifyData();
    t.notifyCurrent();
}

// ---------------------------------------------------------------------------------------------
// Walking every record for an export

bool TClientDataSet::TRecordReader::IsNull(int field) const
{
    // The reader stands either on a cached record (m_record set) or on an index into the held
    // columns; the other accessors choose in the same way.
    if (m_record)
        return !(*m_record)[field].isValid();
    return m_table->m_held.null[static_cast<size_t>(field)][m_held] != 0;
}

// Gives a field as a number without building a QVariant for held rows; null reads as 0. Meant for
// number and date fields: a held text or blob column keeps no entries in the number array.
double TClientDataSet::TRecordReader::Number(int field) const
{
    if (m_record) {
        const QVariant &v = (*m_record)[field];
        return v.isValid() ? v.toDouble() : 0.0;
    }
    const auto f = static_cast<size_t>(field);
    if (m_table->m_held.null[f][m_held])
        return 0.0;
    const double n = m_table->m_held.number[f][m_held];
    switch (m_table->m_fields[f]->DataType()) {
    case TFieldType::ftInteger:
        return static_cast<int>(n);
    case TFieldType::ftDateTime:
        return n / kMSecsPerDay;
    default:
        return n;
    }
}

QVariant TClientDataSet::TRecordReader::Value(int field) const
{
    if (m_record)
        return (*m_record)[field];
    // Builds the whole held record to return one field, so Number is the cheaper call for numeric
    // fields.
    return m_table->heldRecord(m_table->m_held.first + static_cast<qint64>(m_held))[field];
}

// Calls Visit for each row of the view in order, after posting a pending edit. The cursor does not
// move during the walk, so no CurrentChanged is sent per row. One reader is reused throughout: it
// is valid just within the call, and Visit must not change the table or its filter, as row count,
// view and cached records are relied on.
void TClientDataSet::WalkRecords(const std::function<void(const TRecordReader &)> &Visit)
{
    checkBrowseMode();
    ensureView();
    TRecordReader reader;
    reader.m_table = this;
    const int count = static_cast<int>(m_view.size());
    for (int pos = 0; pos < count; ++pos) {
        const qint64 row = m_view[static_cast<size_t>(pos)];
        if (m_held.Contains(row)) {
            reader.m_record = nullptr;
            reader.m_held = static_cast<size_t>(row - m_held.first);
        } else {
            // The pointer leads into the record cache, which a later fetch may empty, so it is set
            // anew for each row.
            reader.m_record = &recordAt(pos);
        }
        Visit(reader);
    }
    // Leaves the cursor as a loop with Next would: on the last row with Eof true, or at both ends
    // of an empty view.
    if (count == 0)
        First();
    else
        Last();
}
