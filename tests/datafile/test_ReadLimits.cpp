// Size rules applied while reading: an event past the samples limit stops the read (the window refuses
// such a file), and small files that inflate into more than the read's memory budget end on the
// failure path with an error naming the limit.
#include "datafile/uEvents.h"
#include "datafile/uExceptions1V0.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uReadFileThread.h"
#include "support/MissionFileBuilder.h"
#include "support/MissionLoader.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <bit>
#include <functional>
#include <gtest/gtest.h>

namespace {

using B = MissionFileBuilder;
const QStringList kAccT = {QStringLiteral("ACC x"), QStringLiteral("ACC y"), QStringLiteral("ACC z"),
                           QStringLiteral("T")};

// Sets the read memory budget for one test and puts the default back.
struct BudgetGuard
{
    explicit BudgetGuard(qint64 Bytes) { SetReadMemoryBudget(Bytes); }
    ~BudgetGuard() { SetReadMemoryBudget(0); }
};

QByteArray Header(quint16 type, quint16 size)
{
    QByteArray h(4, 0);
    qToLittleEndian(type, h.data());
    qToLittleEndian(size, h.data() + 2);
    return h;
}

// A raw sample block of Count records, each made by Record(i) as the raw column bits.
QByteArray SampleBlock(int Count, int Columns, const std::function<std::vector<quint32>(int)> &Record, double Days,
                       double Step = 1e-7)
{
    QByteArray payload;
    for (int i = 0; i < Count; ++i) {
        char t[8];
        qToLittleEndian(std::bit_cast<quint64>(Days + i * Step), t);
        payload.append(t, 8);
        const std::vector<quint32> cols = Record(i);
        for (int c = 0; c < Columns; ++c) {
            char v[4];
            qToLittleEndian(cols[size_t(c)], v);
            payload.append(v, 4);
        }
    }
    return Header(8, quint16(payload.size())) + payload;
}

QByteArray NamesBlock(const QString &Name, int Count)
{
    const QByteArray one = QByteArray(1, char(Name.size())) + QByteArray(1, 0) + Name.toLatin1();
    const QByteArray payload = one.repeated(Count);
    return Header(6, quint16(payload.size())) + payload;
}

int Samples(const QString &name)
{
    int n = 0;
    for (int i = 0; i < gSensorList.Count(); ++i)
        if (gSensorList.GetItem(i)->Name == name)
            n += gSensorList.GetItem(i)->Count();
    return n;
}

class ReadLimitsTest : public ::testing::Test
{
  protected:
    QTemporaryDir Dir;
    QString Save(const QByteArray &bytes)
    {
        const QString path = Dir.filePath(QStringLiteral("m.kvibex"));
        B::WriteFile(path, bytes);
        return path;
    }
};

TEST_F(ReadLimitsTest, AnEventPastTheSamplesLimitStopsTheRead)
{
    const quint32 one = B::Value(1);
    for (int first : {kMaxEventSamples, kMaxEventSamples + 1}) {
        // The first event holds `first` samples over blocks of 1000 records; a second event and three
        // more blocks follow.
        QByteArray raw;
        int blocks = 0;
        int made = 0;
        while (made < first) {
            const int n = std::min(1000, first - made);
            raw += SampleBlock(
                n + (made == 0 ? 1 : 0), 4,
                [&](int i) {
                    if (made == 0 && i == 0)
                        return std::vector<quint32>{B::kSeparator, B::kSeparator, B::kSeparator, one};
                    return std::vector<quint32>{one, one, one, one};
                },
                made * 1e-4);
            made += n;
            ++blocks;
        }
        for (int k = 0; k < 3; ++k) {
            raw += SampleBlock(10, 4, [&](int i) {
                if (k == 0 && i == 0)
                    return std::vector<quint32>{B::kSeparator, B::kSeparator, B::kSeparator, one};
                return std::vector<quint32>{one, one, one, one};
            }, 1 + k);
            ++blocks;
        }
        const LoadResult r = LoadMission(Save(B().Creator().Channels(kAccT).RawContent(raw).FileBytes()));
        EXPECT_EQ(r.FinalWParam, 1u) << first;
        if (first == kMaxEventSamples) {
            EXPECT_EQ(r.Progress.size(), blocks);
            ASSERT_EQ(gEventList.Count(), 2);
            EXPECT_EQ(gEventList.GetItem(0)->Count(), kMaxEventSamples);
            EXPECT_EQ(gLastReadEnd.OversizedEvent, -1);
            EXPECT_EQ(Samples(QStringLiteral("Temperature")), first + 1 + 30);
        } else {
            // Stopped inside the block of the sample past the limit: the window refuses the file for
            // that event, and nothing after it was read.
            EXPECT_EQ(r.Progress.size(), blocks - 3);
            ASSERT_EQ(gEventList.Count(), 1);
            EXPECT_EQ(gEventList.GetItem(0)->Count(), kMaxEventSamples + 1);
            EXPECT_EQ(gLastReadEnd.OversizedEvent, 0);
            EXPECT_LT(Samples(QStringLiteral("Temperature")), first + 1);
        }
    }
}

// Small files that inflate into far more than the budget: each ends on the failure path, naming the
// limit, before its model outgrows the budget by much.
TEST_F(ReadLimitsTest, DecompressionBombsEndOnTheFailurePathNamingTheLimit)
{
    const qint64 budget = 4 * 1024 * 1024;
    const quint32 one = B::Value(1);
    struct Case
    {
        const char *name;
        std::function<QByteArray()> content; // the blocks after the creator block
    } cases[] = {
        {"sensor samples",
         [&] {
             return B().Channels({QStringLiteral("T"), QStringLiteral("RH")}).Content().mid(19) +
                    SampleBlock(4000, 2, [&](int) { return std::vector<quint32>{one, one}; }, 0, 0).repeated(200);
         }},
        {"tiny events",
         [&] {
             return B().Channels(kAccT).Content().mid(19) +
                    SampleBlock(2700, 4, [&](int i) {
                        if (i % 2 == 0)
                            return std::vector<quint32>{B::kSeparator, B::kSeparator, B::kSeparator, B::kMissing};
                        return std::vector<quint32>{one, one, one, B::kMissing};
                    }, 0, 0).repeated(300);
         }},
        {"event samples",
         [&] {
             return B().Channels(kAccT).Content().mid(19) +
                    SampleBlock(2700, 4, [&](int i) {
                        if (i % 20000 == 0)
                            return std::vector<quint32>{B::kSeparator, B::kSeparator, B::kSeparator, B::kMissing};
                        return std::vector<quint32>{one, one, one, B::kMissing};
                    }, 0, 0).repeated(300);
         }},
        {"channel names", [&] { return NamesBlock(QStringLiteral("T"), 21845).repeated(200); }},
        {"many sensors of one channel",
         [&] {
             return NamesBlock(QStringLiteral("RH"), 16383) + NamesBlock(QStringLiteral("RH"), 1) +
                    SampleBlock(100, 1, [&](int) { return std::vector<quint32>{one}; }, 0, 0);
         }},
    };
    BudgetGuard guard(budget);
    for (const Case &c : cases) {
        const QByteArray content = B().Creator().Content() + c.content();
        const QByteArray bytes = B::Deflate(content, 9);
        ASSERT_LT(bytes.size() * 50, content.size()) << c.name; // a real bomb: tiny file, big content
        gLastReadError.clear();
        const LoadResult r = LoadMission(Save(bytes));
        EXPECT_EQ(r.FinalCount, 1) << c.name;
        EXPECT_EQ(r.FinalWParam, 2u) << c.name;
        EXPECT_EQ(r.FinalLParam, kQelMemoryLimit) << c.name;
        EXPECT_TRUE(gLastReadError.contains(QStringLiteral("memory"))) << c.name;
        EXPECT_TRUE(gLastReadError.contains(QStringLiteral("4 MB"))) << gLastReadError.toStdString();
        // The model stopped near the limit, not at the end of the content.
        qint64 sensorBytes = 0;
        for (int i = 0; i < gSensorList.Count(); ++i)
            sensorBytes += TSensorList::kSensorBytes + gSensorList.GetItem(i)->Capacity() * qint64(sizeof(TSensorValue));
        EXPECT_LT(gEventList.MemoryUsed() + sensorBytes, 3 * budget) << c.name;
    }

    // The same kinds of files, small enough, read whole within the same budget.
    const QByteArray fits = B().Creator().Content() + NamesBlock(QStringLiteral("T"), 1000) +
                            SampleBlock(10, 1000, [&](int) { return std::vector<quint32>(1000, one); }, 0);
    const LoadResult r = LoadMission(Save(B::Deflate(fits)));
    EXPECT_EQ(r.FinalWParam, 1u);
    EXPECT_EQ(gSensorList.Count(), 1000);
    EXPECT_EQ(Samples(QStringLiteral("Temperature")), 1000 * 10);
}

TEST_F(ReadLimitsTest, ManyChannelNameBlocksEachAddTheirSensorsOnce)
{
    // 300 names blocks of 200 names each: every known name is one more sensor, all sensors of a
    // channel follow its latest column.
    QByteArray raw;
    for (int k = 0; k < 300; ++k)
        raw += NamesBlock(k % 2 ? QStringLiteral("T") : QStringLiteral("RH"), 200);
    const QByteArray names = B().Channels({QStringLiteral("RH"), QStringLiteral("X"), QStringLiteral("T")}).Content().mid(19);
    raw += names + SampleBlock(2, 3, [](int i) { return std::vector<quint32>{B::Value(50), B::Value(9), B::Value(20.0f + i)}; }, 0);
    const LoadResult r = LoadMission(Save(B().Creator().RawContent(raw).FileBytes()));
    EXPECT_EQ(r.FinalWParam, 1u);
    ASSERT_EQ(gSensorList.Count(), 300 * 200 + 2);
    for (int i = 0; i < gSensorList.Count(); ++i) {
        const TSensor *s = gSensorList.GetItem(i);
        ASSERT_EQ(s->ID, i);
        ASSERT_EQ(s->Count(), 2) << i;
        ASSERT_EQ(s->GetItem(1)->xvalue, s->Name == QStringLiteral("RH") ? 50.0f : 21.0f) << i;
    }
}

TEST(ReadBudget, DefaultIsAPartOfPhysicalMemoryAndCanBeSet)
{
    SetReadMemoryBudget(0);
    EXPECT_GT(DefaultReadMemoryBudget(), 0);
    EXPECT_EQ(ReadMemoryBudget(), DefaultReadMemoryBudget());
    SetReadMemoryBudget(123456789);
    EXPECT_EQ(ReadMemoryBudget(), 123456789);
    SetReadMemoryBudget(-5);
    EXPECT_EQ(ReadMemoryBudget(), DefaultReadMemoryBudget());
}

} // namespace
