// Reading a mission file on the reading thread: the block interpreter, the messages it posts and how
// every kind of bad file ends.
#include "datafile/uEvents.h"
#include "datafile/uExceptions1V0.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uReadFileThread.h"
#include "support/MissionFileBuilder.h"
#include "support/MissionLoader.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

using B = MissionFileBuilder;
// The order fixes the columns: values 0 to 2 of a record are the accelerations and value 3 the
// temperature, which the reader stores in a sensor named Temperature.
const QStringList kAccT = {QStringLiteral("ACC x"), QStringLiteral("ACC y"), QStringLiteral("ACC z"),
                           QStringLiteral("T")};

// Each test gets its own temporary folder, while the results land in the global model (gEventList,
// gSensorList, gMissionData). Loading again in one test overwrites the file at the same path and
// replaces the events and sensors, though not every field: StartTime can outlive a load.
class ReadFileThreadTest : public ::testing::Test
{
  protected:
    QTemporaryDir Dir;
    QString Path() const { return Dir.filePath(QStringLiteral("mission.kvibex")); }

    LoadResult Load(const MissionFileBuilder &b)
    {
        b.Save(Path());
        return LoadMission(Path());
    }

    static TSensor *Sensor(const QString &name, int nth = 0)
    {
        // The countdown runs only on a name match, because && skips nth-- otherwise. With nth = 1
        // the first match compares 1 with 0 and lowers nth, and the second match is returned. Too
        // few matches give null.
        for (int i = 0; i < gSensorList.Count(); ++i)
            if (gSensorList.GetItem(i)->Name == name && nth-- == 0)
                return gSensorList.GetItem(i);
        return nullptr;
    }

    // Every read ends with exactly one final message, which is the last one, and the thread frees itself.
    static void ExpectOneFinal(const LoadResult &r, quintptr wParam, qintptr lParam, const char *what = "")
    {
        EXPECT_FALSE(r.TimedOut) << what;
        EXPECT_EQ(r.FinalCount, 1) << what;
        // last() needs a non-empty list. ASSERT returns only from this helper, so the calling test
        // goes on afterwards.
        ASSERT_FALSE(r.Messages.isEmpty()) << what;
        EXPECT_EQ(r.Messages.last().WParam, wParam) << what;
        EXPECT_EQ(r.Messages.last().LParam, lParam) << what;
        EXPECT_TRUE(r.ThreadDeleted) << what;
    }
};

TEST_F(ReadFileThreadTest, ReadsEventsSensorsAndProgress)
{
    B b;
    b.Creator().RecordingStart(9000.5).Channels(kAccT);
    // Record times are in days; the model keeps sample times in milliseconds.
    const double dt = 1.0 / B::kMsPerDay; // one millisecond
    b.Records({B::Record(0, {1, 2, 3, 20}), B::Record(dt, {-1, 0, 0.5f, 21}),
               B::RawRecord(2 * dt, {B::kSeparator, B::kSeparator, B::kSeparator, B::Value(22)})});
    b.Records({B::Record(3 * dt, {4, 0, 0, 23}), B::Record(4 * dt, {0, 0, -5, 24})});
    const LoadResult r = Load(b);

    ExpectOneFinal(r, 1, 0);
    ASSERT_EQ(r.Messages.size(), 3);
    EXPECT_EQ(r.Progress, (QList<qintptr>{1, 2}));
    EXPECT_TRUE(gEventList.ValidCreator);
    EXPECT_DOUBLE_EQ(gEventList.StartTime, 36526.0 + 9000.5);
    EXPECT_TRUE(gAccXPresent && gAccYPresent && gAccZPresent);

    ASSERT_EQ(gEventList.Count(), 2);
    const TEvent *first = gEventList.GetItem(0);
    ASSERT_EQ(first->Count(), 2);
    // The product is built in long double and rounded to double once at the end, since the
    // comparison is exact.
    EXPECT_EQ(first->GetItem(1)->time, double(static_cast<long double>(dt) * 24 * 60 * 60 * 1000));
    EXPECT_EQ(first->GetItem(1)->xvalue, -1);
    EXPECT_EQ(first->MaxAxis, QStringLiteral("Z-pos"));
    const TEvent *second = gEventList.GetItem(1);
    EXPECT_EQ(second->ID, 1);
    EXPECT_EQ(second->Count(), 2);
    EXPECT_EQ(second->MaxAxis, QStringLiteral("Z-neg"));

    ASSERT_EQ(gSensorList.Count(), 1);
    const TSensor *t = gSensorList.GetItem(0);
    EXPECT_EQ(t->Name, QStringLiteral("Temperature"));
    ASSERT_EQ(t->Count(), 5); // sensors take the separator records' values too
    EXPECT_EQ(t->GetItem(4)->xvalue, 24);
    EXPECT_FALSE(gMissionData.bValid);
}

TEST_F(ReadFileThreadTest, SeparatorsAndMissingValues)
{
    B b;
    b.Creator().Channels(kAccT);
    const quint32 one = B::Value(1);
    // The sample at 0.0 goes to event 0. The separators at 0.1 and 0.2 together ask for one new
    // event, the gap at 0.3 gives nothing, and 0.4 opens event 1 with x = 2. The gap at 0.5 leaves
    // it open, so 0.6 joins it with x = 3. The temperature loses the records 0.4 and 0.6, leaving
    // 5 of 7.
    b.Records({B::RawRecord(0.0, {one, one, one, one}),
               B::RawRecord(0.1, {one, B::kSeparator, one, one}), // opens the next event
               B::RawRecord(0.2, {one, B::kSeparator, one, one}), // nothing more
               B::RawRecord(0.3, {one, one, B::kMissing, one}),   // no sample, no new event
               B::RawRecord(0.4, {B::Value(2), one, one, B::kMissing}),
               B::RawRecord(0.5, {one, one, B::kMissing, one}),
               B::RawRecord(0.6, {B::Value(3), one, one, B::kSeparator})});
    const LoadResult r = Load(b);
    ExpectOneFinal(r, 1, 0);
    ASSERT_EQ(gEventList.Count(), 2);
    EXPECT_EQ(gEventList.GetItem(0)->Count(), 1);
    EXPECT_EQ(gEventList.GetItem(1)->Count(), 2);
    EXPECT_EQ(gEventList.GetItem(1)->GetItem(1)->xvalue, 3);
    EXPECT_EQ(Sensor(QStringLiteral("Temperature"))->Count(), 5); // codes 1 and 2 dropped
}

// Unknown names get no sensor but still take up a column: Humidity at 1 is skipped and T reads
// column 2. Sensor IDs count only the known names, and the case of a name matters.
TEST_F(ReadFileThreadTest, ChannelMappingUnknownNamesAndAnalogNaNs)
{
    B b;
    b.Creator().Channels({QStringLiteral("A1"), QStringLiteral("Humidity"), QStringLiteral("T"),
                          QStringLiteral("T(RH)"), QStringLiteral("T(p)"), QStringLiteral("RH"),
                          QStringLiteral("L"), QStringLiteral("p"), QStringLiteral("BAT"),
                          QStringLiteral("Marker"), QStringLiteral("A2"), QStringLiteral("A3"),
                          QStringLiteral("A4"), QStringLiteral("acc x")});
    std::vector<SampleRecord> recs;
    // Column i holds the value i, so a sensor's first value tells which column it was read from.
    SampleRecord all{0.25, {}};
    for (int i = 0; i < 14; ++i)
        all.Columns.push_back(B::Value(float(i)));
    recs.push_back(all);
    // Missing in A1 and T; another NaN pattern in A2 (dropped) and in L (a value, kept).
    SampleRecord odd = all;
    odd.Days = 0.5;
    odd.Columns[0] = B::kMissing;
    odd.Columns[2] = B::kMissing;
    odd.Columns[10] = 0x7FC00000u;
    odd.Columns[6] = 0x7FC00000u;
    recs.push_back(odd);
    b.Records(recs);
    const LoadResult r = Load(b);
    ExpectOneFinal(r, 1, 0);

    const char *names[] = {"A1", "Temperature", "Temperature RH", "Temperature p", "RH",
                           "L",  "Pressure",    "Battery",        "Marker",        "A2",
                           "A3", "A4"};
    const int columns[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_EQ(gSensorList.Count(), 12);
    for (int i = 0; i < 12; ++i) {
        const TSensor *s = gSensorList.GetItem(i);
        EXPECT_EQ(s->ID, i);
        EXPECT_EQ(s->Name, QLatin1String(names[i]));
        ASSERT_GE(s->Count(), 1) << names[i];
        EXPECT_EQ(s->GetItem(0)->xvalue, float(columns[i])) << names[i];
    }
    EXPECT_EQ(Sensor(QStringLiteral("A1"))->Count(), 1);
    EXPECT_EQ(Sensor(QStringLiteral("Temperature"))->Count(), 1);
    EXPECT_EQ(Sensor(QStringLiteral("A2"))->Count(), 1);
    EXPECT_EQ(Sensor(QStringLiteral("L"))->Count(), 2);
    EXPECT_TRUE(std::isnan(Sensor(QStringLiteral("L"))->GetItem(1)->xvalue));
    EXPECT_EQ(gEventList.Count(), 0); // no ACC columns ("acc x" is not one)
    EXPECT_FALSE(gAccXPresent);
}

// 36500 days is still accepted, while a larger, negative or NaN time ends the block. In the bad
// rows the values 1 and 2 are kept, 3 and 4 are lost, and the next block adds 5 and 6, which makes
// 4. Both blocks still post their progress.
TEST_F(ReadFileThreadTest, RecordTimesOutsideTheRangeSkipTheRestOfTheirBlock)
{
    struct Case
    {
        double bad;
        int kept;
    } cases[] = {{36500.0, 6}, {36500.0001, 4}, {-0.0001, 4}, {std::nan(""), 4}};
    for (const Case &c : cases) {
        B b;
        b.Creator().Channels({QStringLiteral("T")});
        b.Records({B::Record(1, {1}), B::Record(2, {2}), B::Record(c.bad, {3}), B::Record(3, {4})});
        b.Records({B::Record(4, {5}), B::Record(5, {6})});
        const LoadResult r = Load(b);
        ExpectOneFinal(r, 1, 0);
        EXPECT_EQ(r.Progress.size(), 2);
        EXPECT_EQ(Sensor(QStringLiteral("Temperature"))->Count(), c.kept) << c.bad;
    }
}

// A later names block remaps the channels but keeps the sensors already there, and adds a new
// sensor for each known name in it. T moves from column 3 to 5, so the old Temperature sensor gets
// 10 and then 60, while the new one starts with 60. The unknown name Other takes column 3 and gets
// no sensor.
TEST_F(ReadFileThreadTest, SecondChannelNamesBlockRenumbersAndAppendsSensors)
{
    B b;
    b.Creator().Channels(kAccT);
    b.Records({B::Record(0.1, {1, 1, 1, 10})});
    b.Channels({QStringLiteral("ACC x"), QStringLiteral("ACC y"), QStringLiteral("ACC z"),
                QStringLiteral("Other"), QStringLiteral("RH"), QStringLiteral("T")});
    b.Records({B::Record(0.2, {2, 2, 2, 40, 50, 60})});
    const LoadResult r = Load(b);
    ExpectOneFinal(r, 1, 0);
    ASSERT_EQ(gSensorList.Count(), 3);
    const TSensor *t1 = Sensor(QStringLiteral("Temperature"), 0);
    const TSensor *t2 = Sensor(QStringLiteral("Temperature"), 1);
    ASSERT_TRUE(t1 && t2);
    EXPECT_EQ(t1->ID, 0);
    EXPECT_EQ(t2->ID, 2);
    // Both sensors named Temperature follow the channel's new column.
    ASSERT_EQ(t1->Count(), 2);
    EXPECT_EQ(t1->GetItem(0)->xvalue, 10);
    EXPECT_EQ(t1->GetItem(1)->xvalue, 60);
    ASSERT_EQ(t2->Count(), 1);
    EXPECT_EQ(t2->GetItem(0)->xvalue, 60);
    EXPECT_EQ(Sensor(QStringLiteral("RH"))->GetItem(0)->xvalue, 50);
    EXPECT_EQ(gEventList.GetItem(0)->Count(), 2);
}

TEST_F(ReadFileThreadTest, ChannelsLeftOutsideANarrowerRecordGetNoValue)
{
    // After the second names block ACC x and A1 share column 0 (ACC x takes it); ACC y, ACC z and T
    // keep columns the one-column records do not have.
    B b;
    b.Creator().Channels(kAccT);
    b.Records({B::Record(0.1, {1, 1, 1, 10})});
    b.Channels({QStringLiteral("A1")});
    // No record here has columns 1 to 3, so no full acceleration sample forms and T gets nothing.
    // The separator in column 0 is seen by ACC x, but no sample follows it.
    b.Records({B::Record(0.2, {7}), B::RawRecord(0.3, {B::kSeparator}), B::Record(0.4, {8})});
    const LoadResult r = Load(b);
    ExpectOneFinal(r, 1, 0);
    ASSERT_EQ(gEventList.Count(), 1); // the separator opens an event only once a sample arrives
    EXPECT_EQ(gEventList.GetItem(0)->Count(), 1);
    EXPECT_EQ(Sensor(QStringLiteral("A1"))->Count(), 0);
    EXPECT_EQ(Sensor(QStringLiteral("Temperature"))->Count(), 1);
}

// The case of a creator name matters, and one accepted name is enough: the second creator block
// with other.exe does not take ValidCreator back. A file without a creator block ends with false
// even though the load before it set true.
TEST_F(ReadFileThreadTest, CreatorNamesAndMissionRecord)
{
    struct Case
    {
        QStringList creators;
        bool valid;
    } cases[] = {
        {{QStringLiteral("qel407_reader.exe")}, true},
        {{QStringLiteral("qelCARD_reader.exe (kvibex)")}, true},
        {{QStringLiteral("qel_createShockFile.exe")}, true},
        {{QStringLiteral("QEL407_reader.exe")}, false},
        {{QStringLiteral("qel407_reader.exe"), QStringLiteral("other.exe")}, true},
        {{}, false},
    };
    for (const Case &c : cases) {
        B b;
        for (const QString &name : c.creators)
            b.Creator(name);
        b.Mission(B::SampleMission());
        ExpectOneFinal(Load(b), 1, 0);
        EXPECT_EQ(gEventList.ValidCreator, c.valid) << c.creators.join(',').toStdString();
        EXPECT_TRUE(gMissionData.bValid);
        EXPECT_EQ(gMissionData.sID, QStringLiteral("M-0042"));
    }

    // A short mission record is not an error: the read goes on.
    B b;
    b.Creator()
        .Block(27, BlockPayload().Word(1).String(QStringLiteral("QEL407")))
        .Channels({QStringLiteral("T")});
    b.Records({B::Record(0, {1})});
    const LoadResult r = Load(b);
    ExpectOneFinal(r, 1, 0);
    // The loop's last load left bValid true, so this also shows that the flag does not carry over
    // to the next file.
    EXPECT_FALSE(gMissionData.bValid);
    EXPECT_EQ(Sensor(QStringLiteral("Temperature"))->Count(), 1);
}

// 36526 plus the stored 1 gives 36527. The second file has no recording start block, so the value
// of the first load remains, unlike ValidCreator, which is reset.
TEST_F(ReadFileThreadTest, StartTimeStaysWhenAFileHasNoRecordingStart)
{
    B with;
    with.RecordingStart(1);
    ExpectOneFinal(Load(with), 1, 0);
    EXPECT_DOUBLE_EQ(gEventList.StartTime, 36527.0);
    ExpectOneFinal(Load(B().Creator()), 1, 0);
    EXPECT_DOUBLE_EQ(gEventList.StartTime, 36527.0);
}

// Every row of the failure table: the final message, and what stays in the model.
TEST_F(ReadFileThreadTest, EveryKindOfBadFileEndsWithOneFinalMessage)
{
    // A bare block header: type 7, then size 0, both as little-endian 16-bit words. The length is
    // given because the zero bytes would otherwise end the string.
    const QByteArray sizeZero("\x07\x00\x00\x00", 4);
    const SampleRecord rec = B::Record(0, {1});
    struct Case
    {
        const char *name;
        std::function<QByteArray()> bytes; // null: the file does not exist
        quintptr wParam;
        qintptr lParam;
        int sensorsLeft; // samples of "Temperature" read before the end, -1: no sensor
    } cases[] = {
        {"missing file", nullptr, 2, 1000, -1},
        {"signature string longer than its block",
         [] {
             // The string claims 14 bytes, but the block holds only 13 after the length: 9 letters
             // and 4 bytes. A signature block that cannot be parsed ends with 2 and 1000, whereas
             // a readable but wrong name ends with 1 and 0.
             return B()
                 .NoSignature()
                 .Block(0, BlockPayload().Word(14).Bytes(QByteArray("BRAXOLITE\x01\x00\x00\x00", 13)))
                 .FileBytes();
         },
         2, 1000, -1},
        {"empty file", [] { return QByteArray(); }, 1, 0, -1},
        {"not zlib", [] { return B().Creator().Content(); }, 1, 0, -1},
        {"wrong signature name",
         [] { return B().Signature(QStringLiteral("XRAXOLITE"), 1, 0).Creator().FileBytes(); }, 1, 0, -1},
        {"channel names not filling their block",
         [&] {
             // The length word promises 9 characters and 2 follow. The sample read from the
             // earlier block stays in the model after the error.
             return B()
                 .Channels({QStringLiteral("T")})
                 .Records({rec})
                 .Block(6, BlockPayload().Word(9).Bytes("AB"))
                 .FileBytes();
         },
         2, 0, 1},
        {"sample records not filling their block",
         [&] {
             // With one channel a record takes 12 bytes, 8 for the time and 4 for the value; these
             // 11 do not make one.
             return B()
                 .Channels({QStringLiteral("T")})
                 .Records({rec})
                 .Block(8, BlockPayload().Double(0).Bytes("xyz"))
                 .FileBytes();
         },
         2, 0, 1},
        {"creator too short",
         [&] {
             return B()
                 .Channels({QStringLiteral("T")})
                 .Records({rec})
                 .Block(1, BlockPayload().Bytes("\x01"))
                 .FileBytes();
         },
         2, 0, 1},
        {"recording start too short",
         [&] {
             return B()
                 .Channels({QStringLiteral("T")})
                 .Records({rec})
                 .Block(2, BlockPayload().Bytes("1234"))
                 .FileBytes();
         },
         2, 0, 1},
        {"content ends inside a block",
         [&] {
             // The header announces 0x20 = 32 bytes and only 2 follow. Content that runs out ends
             // the read like a normal end, with code 1, unlike a complete block with bad contents.
             return B()
                 .Channels({QStringLiteral("T")})
                 .Records({rec})
                 .RawContent(QByteArray("\x08\x00\x20\x00xx", 6))
                 .FileBytes();
         },
         1, 0, 1},
        {"size-0 block stops the read",
         [&] {
             return B()
                 .Channels({QStringLiteral("T")})
                 .Records({rec})
                 .RawContent(sizeZero)
                 .Records({rec})
                 .FileBytes();
         },
         1, 0, 1},
        {"damaged zlib data after the signature",
         [&] {
             // Two blocks of 3000 records are written and the last 40 bytes of the file are
             // overwritten, its length unchanged. The damage hits the end of the stream, so the
             // first block is still read whole and only the second is lost.
             std::vector<SampleRecord> many(3000, rec);
             QByteArray bytes = B().Channels({QStringLiteral("T")}).Records(many).Records(many).FileBytes();
             bytes.truncate(bytes.size() - 40);
             bytes.append(QByteArray(40, char(0xA5)));
             return bytes;
         },
         1, 0, 3000},
    };
    for (const Case &c : cases) {
        // Removes the file of the previous row, so that a row without bytes really finds none.
        QFile::remove(Path());
        if (c.bytes)
            B::WriteFile(Path(), c.bytes());
        // A marker to tell whether the read touched the text: it must survive an end with code 1,
        // be emptied for an error that has only a code, and be replaced by a message for a stream
        // error.
        gLastReadError = QStringLiteral("stale");
        const LoadResult r = LoadMission(Path());
        ExpectOneFinal(r, c.wParam, c.lParam, c.name);
        const TSensor *t = Sensor(QStringLiteral("Temperature"));
        EXPECT_EQ(t ? t->Count() : -1, c.sensorsLeft) << c.name;
        if (c.wParam == 1)
            EXPECT_EQ(gLastReadError, QStringLiteral("stale")) << c.name;
        else if (c.lParam == 0)
            EXPECT_FALSE(gLastReadError.isEmpty()) << c.name; // the stream error's message
        else
            EXPECT_TRUE(gLastReadError.isEmpty()) << c.name; // EQel(code) carries no message
        // These reads end before a creator block is accepted. For the wrong signature this
        // matters, since a creator block does follow in that file and must not be interpreted.
        if (c.lParam == 1000 || (c.wParam == 1 && c.sensorsLeft < 0)) {
            EXPECT_EQ(gEventList.Count(), 0) << c.name;
            EXPECT_FALSE(gEventList.ValidCreator) << c.name;
        }
    }
}

// The 3000 small blocks give the request time to be seen in mid-read, and fewer progress messages
// than blocks prove the early end. A stop is reported with code 2, like an error, and told apart
// by the 3.
TEST_F(ReadFileThreadTest, StopRequestEndsWithCodeThree)
{
    B b;
    b.Creator().Channels(kAccT);
    for (int i = 0; i < 3000; ++i)
        b.Records({B::Record(i * 1e-4, {1, 1, 1, 20}), B::Record(i * 1e-4 + 1e-6, {1, 1, 1, 20})});
    b.Save(Path());
    const LoadResult r = LoadMission(Path(), [](TReadFileThread *t) { t->requestInterruption(); });
    ExpectOneFinal(r, 2, 3);
    EXPECT_LT(r.Progress.size(), 3000);
}

// The file would fill events, a temperature sensor, a valid creator and the mission record. The
// values set by hand differ from all of these, so a late write by the thread would show in the
// checks.
TEST_F(ReadFileThreadTest, AbandonedReadPostsNothingAndLeavesTheSharedModelAlone)
{
    B b;
    b.Creator().Channels(kAccT).Mission(B::SampleMission());
    for (int i = 0; i < 3000; ++i)
        b.Records({B::Record(i * 1e-4, {1, 1, 1, 20}), B::Record(i * 1e-4 + 1e-6, {1, 1, 1, 20})});
    b.Save(Path());
    // Once abandoned, the model belongs to whoever comes next: here a model set up by hand.
    const LoadResult r = LoadMission(
        Path(),
        [](TReadFileThread *t) {
            // Abandon comes first: until then the thread may still use the shared model, which the
            // lines below write to as well.
            t->Abandon();
            gEventList.NewEvent();
            gEventList.AddValues(1.0, 2.0f, 3.0f, 4.0f);
            gEventList.ValidCreator = false;
            gMissionData.sID = QStringLiteral("kept");
            gMissionData.bValid = false;
            gLastReadError = QStringLiteral("kept");
        },
        1500);
    EXPECT_EQ(r.FinalCount, 0);
    EXPECT_TRUE(r.ThreadDeleted);
    ASSERT_EQ(gEventList.Count(), 1);
    EXPECT_EQ(gEventList.Items(0)->Count(), 1);
    EXPECT_EQ(gEventList.Items(0)->Items(0)->yvalue, 3.0f);
    EXPECT_FALSE(gEventList.ValidCreator);
    EXPECT_EQ(gSensorList.Count(), 0);
    EXPECT_EQ(gMissionData.sID, QStringLiteral("kept"));
    EXPECT_FALSE(gMissionData.bValid);
    EXPECT_EQ(gLastReadError, QStringLiteral("kept"));
}

TEST_F(ReadFileThreadTest, RandomMutationsNeverCrashAndAlwaysEndWithOneFinalMessage)
{
    B b;
    b.Creator().RecordingStart(9000).Mission(B::SampleMission());
    b.Channels({QStringLiteral("ACC x"), QStringLiteral("ACC y"), QStringLiteral("ACC z"),
                QStringLiteral("T"), QStringLiteral("A1"), QStringLiteral("Marker")});
    for (int blk = 0; blk < 4; ++blk) {
        std::vector<SampleRecord> recs;
        for (int i = 0; i < 60; ++i)
            recs.push_back(i % 17 == 16
                               ? B::RawRecord(blk + i * 1e-5, {B::kSeparator, B::kSeparator, B::kSeparator,
                                                               B::kMissing, B::kMissing, B::kMissing})
                               : B::Record(blk + i * 1e-5, {float(i), -1, 0.5f, 21, 1.5f, 0}));
        b.Records(recs);
    }
    const QByteArray content = b.Content();
    const QByteArray bytes = b.FileBytes();

    // The fixed seed makes each run apply the same edits, so a failing round can be repeated by
    // its number.
    std::mt19937 rng(4242);
    for (int round = 0; round < 1500; ++round) {
        // Half the rounds damage the compressed file, half the content (re-compressed, so the
        // interpreter sees the damage rather than zlib).
        const bool inContent = round % 2 == 1;
        QByteArray data = inContent ? content : bytes;
        const int edits = 1 + int(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            // data is never empty here: the truncation below keeps at + 1 bytes, at least one, so
            // the modulo cannot be by zero.
            const qsizetype at = qsizetype(rng() % quint32(data.size()));
            switch (rng() % 4) {
            case 0:
                data[at] = char(rng());
                break;
            case 1:
                data[at] = char(data[at] ^ (1 << (rng() % 8)));
                break;
            case 2:
                data.truncate(at + 1);
                break;
            default:
                data.insert(at, char(rng()));
                break;
            }
        }
        B::WriteFile(Path(), inContent ? B::Deflate(data) : data);
        const LoadResult r = LoadMission(Path());
        // The codes are taken from the result itself, so this call checks the single final
        // message, its last place and the thread's deletion; the codes are judged next.
        ExpectOneFinal(r, r.FinalWParam, r.FinalLParam, "mutation");
        EXPECT_TRUE(r.FinalWParam == 1 ||
                    (r.FinalWParam == 2 && (r.FinalLParam == 0 || r.FinalLParam == 1000)))
            << "round " << round;
        for (int i = 0; i + 1 < r.Messages.size(); ++i)
            EXPECT_EQ(r.Messages[i].WParam, 11u);
        // A failed check in the helper does not leave this loop, so the first failing round ends
        // it here.
        if (HasFailure())
            break;
    }
}

} // namespace
