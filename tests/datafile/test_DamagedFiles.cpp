// Damaged and cut mission files: everything that inflates before the damage reaches the model (blocks,
// events, progress messages), a block delivered whole is never dropped, and the read records where
// and why the file ended early.
#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uReadFileThread.h"
#include "support/MissionFileBuilder.h"
#include "support/MissionLoader.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace {

using B = MissionFileBuilder;

constexpr int kBlocks = 12;
constexpr int kRecordsPerBlock = 200;

// A mission of kBlocks sample blocks: events with separators every 50 records and a temperature.
B Mission()
{
    B b;
    b.Creator().RecordingStart(9000).Mission(B::SampleMission());
    b.Channels({QStringLiteral("ACC x"), QStringLiteral("ACC y"), QStringLiteral("ACC z"), QStringLiteral("T")});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> g(-8, 8);
    for (int blk = 0; blk < kBlocks; ++blk) {
        std::vector<SampleRecord> recs;
        for (int i = 0; i < kRecordsPerBlock; ++i) {
            const double t = blk * 0.01 + i * 1e-6;
            if (i % 50 == 0)
                recs.push_back(B::RawRecord(t, {B::kSeparator, B::kSeparator, B::kSeparator, B::Value(20)}));
            else
                recs.push_back(B::Record(t, {g(rng), g(rng), g(rng), 20.0f + float(i) / 10}));
        }
        b.Records(recs);
    }
    return b;
}

// Content offsets where each block ends.
std::vector<qsizetype> BlockEnds(const QByteArray &content)
{
    std::vector<qsizetype> ends;
    qsizetype pos = 0;
    while (pos + 4 <= content.size()) {
        const int size = quint8(content[pos + 2]) | (quint8(content[pos + 3]) << 8);
        pos += 4 + size;
        ends.push_back(pos);
    }
    return ends;
}

// The content as a zlib stream with a full flush after every block; FlushAt receives the file offset
// of each flush point (where the next block's deflate data begins).
QByteArray DeflateFlushed(const QByteArray &content, std::vector<qsizetype> *FlushAt)
{
    z_stream z{};
    deflateInit(&z, 1);
    QByteArray out;
    char buf[1 << 16];
    qsizetype pos = 0;
    const std::vector<qsizetype> ends = BlockEnds(content);
    for (size_t i = 0; i < ends.size(); ++i) {
        const bool last = i + 1 == ends.size();
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData() + pos));
        z.avail_in = uInt(ends[i] - pos);
        int rc;
        do {
            z.next_out = reinterpret_cast<Bytef *>(buf);
            z.avail_out = sizeof buf;
            rc = deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
            out.append(buf, qsizetype(sizeof buf - z.avail_out));
        } while (z.avail_out == 0 || (last && rc != Z_STREAM_END));
        pos = ends[i];
        if (!last && FlushAt)
            FlushAt->push_back(out.size());
    }
    deflateEnd(&z);
    return out;
}

// The whole model as one digest: every sample's bits, every event, the flags and the messages.
QByteArray Fingerprint(const LoadResult &r)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    auto add = [&](const void *p, qsizetype n) { h.addData(QByteArrayView(static_cast<const char *>(p), n)); };
    for (const LoadMessage &m : r.Messages) {
        add(&m.WParam, sizeof m.WParam);
        add(&m.LParam, sizeof m.LParam);
    }
    const bool flags[] = {gEventList.ValidCreator, gAccXPresent, gAccYPresent, gAccZPresent, gMissionData.bValid};
    add(flags, sizeof flags);
    add(&gEventList.StartTime, sizeof(double));
    for (int i = 0; i < gSensorList.Count(); ++i) {
        const TSensor *s = gSensorList.GetItem(i);
        h.addData(s->Name.toUtf8());
        for (int k = 0; k < s->Count(); ++k) {
            add(&s->GetItem(k)->time, sizeof(double));
            add(&s->GetItem(k)->xvalue, sizeof(float));
        }
    }
    for (int i = 0; i < gEventList.Count(); ++i) {
        const TEvent *e = gEventList.GetItem(i);
        add(&e->Max, sizeof e->Max);
        h.addData(e->MaxAxis.toUtf8());
        for (int k = 0; k < e->Count(); ++k) {
            const TEventValue *v = e->GetItem(k);
            add(&v->time, sizeof v->time);
            const float xyz[] = {v->xvalue, v->yvalue, v->zvalue};
            add(xyz, sizeof xyz);
        }
    }
    return h.result();
}

int TemperatureSamples()
{
    for (int i = 0; i < gSensorList.Count(); ++i)
        if (gSensorList.GetItem(i)->Name == QStringLiteral("Temperature"))
            return gSensorList.GetItem(i)->Count();
    return -1;
}

class DamagedFileTest : public ::testing::Test
{
  protected:
    QTemporaryDir Dir;

    LoadResult Load(const QByteArray &bytes, const char *name = "d.kvibex")
    {
        const QString path = Dir.filePath(QString::fromLatin1(name));
        B::WriteFile(path, bytes);
        return LoadMission(path);
    }

    // The model of the damaged file equals the model of an intact file whose content is what zlib
    // inflates from the damaged one: nothing inflated is lost, nothing beyond it is invented.
    void ExpectWhatInflatesReachesTheModel(const QByteArray &damaged, const char *what)
    {
        const LoadResult fromDamaged = Load(damaged);
        const QByteArray model = Fingerprint(fromDamaged);
        const TReadEnd end = gLastReadEnd;
        bool intact = false;
        const LoadResult fromPrefix = Load(B::Deflate(B::InflatePrefix(damaged, &intact)), "prefix.kvibex");
        EXPECT_EQ(model, Fingerprint(fromPrefix)) << what;
        EXPECT_EQ(fromDamaged.FinalCount, 1) << what;
        // (A flipped padding bit changes nothing zlib can see.)
        EXPECT_EQ(end.EndedEarly(), !intact) << what;
        EXPECT_EQ(end.Note().isEmpty(), intact) << what;
    }
};

TEST_F(DamagedFileTest, DamageRightAfterAFullFlushKeepsEveryBlockBeforeIt)
{
    const QByteArray content = Mission().Content();
    std::vector<qsizetype> flushAt;
    const QByteArray bytes = DeflateFlushed(content, &flushAt);
    const LoadResult whole = Load(bytes);
    ASSERT_EQ(whole.FinalWParam, 1u);
    ASSERT_EQ(TemperatureSamples(), kBlocks * kRecordsPerBlock);
    EXPECT_FALSE(gLastReadEnd.EndedEarly());

    // Blocks: signature, creator, start, mission, channels, then the sample blocks. An 0xFF byte at
    // a flush point starts a deflate block of the invalid type 3: zlib stops right there.
    const int headBlocks = 5;
    for (int sampleBlocks : {0, 1, 5, kBlocks - 1}) {
        QByteArray damaged = bytes;
        const qsizetype at = flushAt[size_t(headBlocks - 1 + sampleBlocks)];
        damaged[at] = char(0xFF);
        const LoadResult r = Load(damaged);
        EXPECT_EQ(r.FinalWParam, 1u) << sampleBlocks;
        EXPECT_EQ(r.Progress.size(), sampleBlocks);
        EXPECT_EQ(TemperatureSamples(), sampleBlocks * kRecordsPerBlock) << sampleBlocks;
        EXPECT_EQ(gEventList.Count(), sampleBlocks * kRecordsPerBlock / 50) << sampleBlocks;
        EXPECT_EQ(gLastReadEnd.Content.Kind, TContentEnd::ceDamaged);
        EXPECT_EQ(gLastReadEnd.Content.ContentOffset, BlockEnds(content)[size_t(headBlocks - 1 + sampleBlocks)]);
        EXPECT_GE(gLastReadEnd.Content.FileOffset, at);
        EXPECT_TRUE(gLastReadEnd.Note().contains(QStringLiteral("damaged"))) << gLastReadEnd.Note().toStdString();
        ExpectWhatInflatesReachesTheModel(damaged, "after a flush");
    }
}

TEST_F(DamagedFileTest, DamageInsideABlockOrItsDeflateDataKeepsWhatInflatedBeforeIt)
{
    const QByteArray content = Mission().Content();
    std::vector<qsizetype> flushAt;
    for (const QByteArray &bytes : {B::Deflate(content), DeflateFlushed(content, &flushAt), B::Deflate(content, 9)}) {
        std::mt19937 rng(11);
        for (int round = 0; round < 12; ++round) {
            QByteArray damaged = bytes;
            const qsizetype at = 2 + qsizetype(rng() % quint32(bytes.size() - 6));
            if (round % 2 == 0)
                damaged[at] = char(damaged[at] ^ (1 << (rng() % 8)));
            else
                for (qsizetype i = at; i < std::min(bytes.size() - 4, at + 16); ++i)
                    damaged[i] = char(0xA5);
            ExpectWhatInflatesReachesTheModel(damaged, "inside");
            if (HasFailure())
                return;
        }
    }
}

TEST_F(DamagedFileTest, DamageAfterMegabytesOfContentKeepsEverythingBeforeIt)
{
    // Several megabytes of content: the decompressor has handed on whole chunks before it meets the
    // damage, and the read must go on exactly where zlib stops, neither losing nor repeating bytes.
    B b;
    b.Creator().Channels({QStringLiteral("ACC x"), QStringLiteral("ACC y"), QStringLiteral("ACC z"), QStringLiteral("T")});
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> g(-8, 8);
    for (int blk = 0; blk < 80; ++blk) {
        std::vector<SampleRecord> recs;
        for (int i = 0; i < 2700; ++i)
            recs.push_back(i % 300 == 0 ? B::RawRecord(blk + i * 1e-6, {B::kSeparator, B::kSeparator, B::kSeparator, B::Value(1)})
                                        : B::Record(blk + i * 1e-6, {g(rng), g(rng), g(rng), float(i)}));
        b.Records(recs);
    }
    const QByteArray bytes = b.FileBytes();
    ASSERT_GT(B::Inflate(bytes).size(), 4 * 1024 * 1024);
    std::mt19937 pick(5);
    for (double at : {0.3, 0.55, 0.8, 0.95}) {
        QByteArray damaged = bytes;
        const qsizetype pos = qsizetype(at * double(bytes.size()));
        damaged[pos] = char(damaged[pos] ^ (1 << (pick() % 8)));
        ExpectWhatInflatesReachesTheModel(damaged, "flip");
        ExpectWhatInflatesReachesTheModel(bytes.left(pos), "cut");
        EXPECT_GT(TemperatureSamples(), int(at * 0.5 * 80 * 2700)); // most of what came before
    }
}

TEST_F(DamagedFileTest, WrongChecksumLoadsTheWholeMissionAndSaysSo)
{
    const QByteArray bytes = Mission().FileBytes();
    const LoadResult whole = Load(bytes);
    const QByteArray model = Fingerprint(whole);
    for (int i = 1; i <= 4; ++i) {
        QByteArray damaged = bytes;
        damaged[bytes.size() - i] = char(damaged[bytes.size() - i] ^ 0x40);
        const LoadResult r = Load(damaged);
        EXPECT_EQ(r.FinalWParam, 1u);
        EXPECT_EQ(r.Progress.size(), kBlocks); // the last block was delivered whole, so it is there
        EXPECT_EQ(TemperatureSamples(), kBlocks * kRecordsPerBlock);
        EXPECT_EQ(Fingerprint(r), model) << "trailer byte " << i;
        EXPECT_EQ(gLastReadEnd.Content.Kind, TContentEnd::ceBadChecksum);
        EXPECT_TRUE(gLastReadEnd.Note().contains(QStringLiteral("checksum")));
    }
    // A file cut inside its checksum: the content is whole too, but the file ended early.
    const LoadResult cut = Load(bytes.left(bytes.size() - 2));
    EXPECT_EQ(Fingerprint(cut), model);
    EXPECT_EQ(gLastReadEnd.Content.Kind, TContentEnd::ceCut);
}

TEST_F(DamagedFileTest, FlippedByteAndCutFileEndQuietlyWithTheOffsetRecorded)
{
    const QByteArray content = Mission().Content();
    const QByteArray bytes = B::Deflate(content);

    // Cut in half: the read ends quietly with the blocks before the cut; the note names the offset.
    const QByteArray half = bytes.left(bytes.size() / 2);
    const LoadResult r = Load(half);
    EXPECT_EQ(r.FinalWParam, 1u);
    EXPECT_GT(TemperatureSamples(), 0);
    EXPECT_LT(TemperatureSamples(), kBlocks * kRecordsPerBlock);
    EXPECT_EQ(gLastReadEnd.Content.Kind, TContentEnd::ceCut);
    EXPECT_EQ(gLastReadEnd.Content.FileOffset, half.size());
    EXPECT_EQ(gLastReadEnd.Content.FileSize, half.size());
    EXPECT_GT(gLastReadEnd.Content.ContentOffset, 0);
    EXPECT_LT(gLastReadEnd.Content.ContentOffset, content.size());
    EXPECT_TRUE(gLastReadEnd.Note().contains(QLocale::c().toString(half.size()))) << gLastReadEnd.Note().toStdString();
    ExpectWhatInflatesReachesTheModel(half, "cut in half");

    // A flipped byte in the middle: zlib stops at it or the checksum gives it away at the end.
    QByteArray flipped = bytes;
    flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x10);
    Load(flipped);
    EXPECT_TRUE(gLastReadEnd.Content.Kind == TContentEnd::ceDamaged ||
                gLastReadEnd.Content.Kind == TContentEnd::ceBadChecksum)
        << gLastReadEnd.Content.Kind;
    ExpectWhatInflatesReachesTheModel(flipped, "flipped");

    // An intact file ends whole, with no note.
    Load(bytes);
    EXPECT_EQ(gLastReadEnd.Content.Kind, TContentEnd::ceWhole);
    EXPECT_FALSE(gLastReadEnd.EndedEarly());
    EXPECT_TRUE(gLastReadEnd.Note().isEmpty());
    EXPECT_EQ(gLastReadEnd.Content.ContentOffset, content.size());
}

TEST_F(DamagedFileTest, ContentEndsAreToldApart)
{
    const QByteArray sizeZero("\x07\x00\x00\x00", 4);
    const SampleRecord rec = B::Record(0, {1});
    struct Case
    {
        const char *name;
        QByteArray bytes;
        TContentEnd::TKind kind;
    } cases[] = {
        {"size-0 block", B().Channels({QStringLiteral("T")}).Records({rec}).RawContent(sizeZero).Records({rec}).FileBytes(),
         TContentEnd::ceEmptyBlock},
        {"cut payload", B().Channels({QStringLiteral("T")}).Records({rec}).RawContent(QByteArray("\x08\x00\x20\x00xx", 6)).FileBytes(),
         TContentEnd::ceBlockCut},
        {"cut header", B().Channels({QStringLiteral("T")}).Records({rec}).RawContent(QByteArray("\x08", 1)).FileBytes(),
         TContentEnd::ceBlockCut},
        {"whole", B().Channels({QStringLiteral("T")}).Records({rec}).FileBytes(), TContentEnd::ceWhole},
    };
    for (const Case &c : cases) {
        const LoadResult r = Load(c.bytes);
        EXPECT_EQ(r.FinalWParam, 1u) << c.name;
        EXPECT_EQ(TemperatureSamples(), 1) << c.name;
        EXPECT_EQ(gLastReadEnd.Content.Kind, c.kind) << c.name;
        EXPECT_EQ(gLastReadEnd.EndedEarly(), c.kind != TContentEnd::ceWhole) << c.name;
    }
}

} // namespace
