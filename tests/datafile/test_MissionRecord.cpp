// The mission record: a whole record, one that ends early, and one with extra bytes.
#include "datafile/uDataFile1V0.h"
#include "datafile/uMissionData.h"
#include "support/MissionFileBuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how ReadMissionData fills a TMissionData from one block: completely, partly, or with
// bytes left over. Each test builds a payload and passes it with a record to ReadInto, which
// writes a file, loads it, steps to the block and reads the fields. The record comes from the
// caller, so values set beforehand show which fields a short payload left untouched.
class MissionRecordTest : public ::testing::Test
{
  protected:
    QTemporaryDir Dir;

    // Writes one block 27 with the given payload and reads it into Record.
    void ReadInto(TMissionData &Record, const BlockPayload &Payload)
    {
        const QString path = Dir.filePath(QStringLiteral("m.kvibex"));
        MissionFileBuilder().Block(27, Payload).Save(path);
        auto f = TDataFile::CreateLoad(path);
        // A failed ASSERT leaves just this helper, and the calling test goes on with an unread
        // record.
        ASSERT_TRUE(f->IsLoadOk());
        ASSERT_TRUE(f->ReadBlock());
        ReadMissionData(Record, *f);
    }
};

TEST_F(MissionRecordTest, WholeRecordReadsEveryField)
{
    // 2.5 and 1.25 are exact in single precision, so the levels can be compared for equality
    // below.
    const TMissionData m = MissionFileBuilder::SampleMission(2.5f, 1.25f);
    TMissionData r;
    ReadInto(r, BlockPayload().Mission(m).Bytes("extra bytes are ignored"));
    EXPECT_TRUE(r.bValid);
    EXPECT_EQ(r.fileVersion, m.fileVersion);
    EXPECT_EQ(r.version, m.version);
    EXPECT_EQ(r.sQelType, m.sQelType);
    EXPECT_EQ(r.sQelVersion, m.sQelVersion);
    EXPECT_EQ(r.sID, m.sID);
    EXPECT_EQ(r.sTitle, m.sTitle);
    EXPECT_EQ(r.sOperator, m.sOperator);
    EXPECT_EQ(r.rec_starttime, m.rec_starttime);
    EXPECT_EQ(r.rec_endtime, m.rec_endtime);
    EXPECT_EQ(r.rec_ctrl, m.rec_ctrl);
    EXPECT_EQ(r.options, m.options);
    EXPECT_EQ(r.rec_startmode, m.rec_startmode);
    EXPECT_EQ(r.rec_stopmode, m.rec_stopmode);
    EXPECT_EQ(r.rtc_starttime, m.rtc_starttime);
    EXPECT_EQ(r.rtc_stoptime, m.rtc_stoptime);
    EXPECT_EQ(r.adxl_level_on, 2.5f);
    EXPECT_EQ(r.adxl_level_off, 1.25f);
    EXPECT_EQ(r.rec_fast_rate, m.rec_fast_rate);
    EXPECT_EQ(r.buffer_pre_cnts, m.buffer_pre_cnts);
    EXPECT_EQ(r.buffer_post_cnts, m.buffer_post_cnts);
    EXPECT_EQ(r.rec_std_mask, m.rec_std_mask);
    EXPECT_EQ(r.tb_meas_rate, m.tb_meas_rate);
    // These two flags stay false even after a complete read; bValid is the one that reports it.
    EXPECT_FALSE(r.bFirstReadQEL);
    EXPECT_FALSE(r.bValidStartTime);
}

TEST_F(MissionRecordTest, RecordEndingInsideRtcStopTimeKeepsEarlierFields)
{
    TMissionData m = MissionFileBuilder::SampleMission();
    m.sOperator.clear();
    BlockPayload p;
    // The fields have no tags, so the order of these writes has to match the order in which
    // ReadMissionData reads them.
    p.Word(m.fileVersion).Word(m.version).String(m.sQelType).String(m.sQelVersion).String(m.sID);
    p.String(m.sTitle).String(m.sOperator).Double(m.rec_starttime).Double(m.rec_endtime);
    p.Word(m.rec_ctrl).Word(m.options).Word(m.rec_startmode).Word(m.rec_stopmode).Double(m.rtc_starttime);
    // 5 of the 8 bytes of a double. The typed read fails here, yet ReadMissionData lets no
    // exception out and simply stops.
    p.Bytes(QByteArray(5, 0)); // rtc_stoptime cut short

    TMissionData r;
    // Marker values, so that a field left alone can be told from one that was reset.
    r.rtc_stoptime = 99;
    r.adxl_level_on = 7;
    ReadInto(r, p);
    EXPECT_FALSE(r.bValid);
    EXPECT_EQ(r.sID, m.sID);
    EXPECT_EQ(r.sOperator, QStringLiteral(" ")); // an empty string reads as one space
    EXPECT_EQ(r.rtc_starttime, m.rtc_starttime);
    EXPECT_EQ(r.rtc_stoptime, 99); // not reached: keeps its previous value
    EXPECT_EQ(r.adxl_level_on, 7);
}

TEST_F(MissionRecordTest, ShortRecordLeavesAnEarlierValidFlagAlone)
{
    TMissionData r;
    // A short read neither sets nor clears the flag. Code that reuses a record must clear bValid
    // first, or it will take the old result for the new one.
    r.bValid = true;
    ReadInto(r, BlockPayload().Word(1));
    EXPECT_TRUE(r.bValid);
    EXPECT_EQ(r.fileVersion, 1);
}

} // namespace
