// The block file: primitives, strings, the signature test and how reading ends on damaged content.
#include "datafile/uDataFile1V0.h"
#include "support/MissionFileBuilder.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Tests TDataFile by writing and reading block files in a temporary directory, plus the free
// functions for extended values, sample codes and record times. A file is one zlib stream of
// blocks, each with a type word, a size word and a payload, and the signature block comes first.
// Reading goes through CreateLoad, IsLoadOk and ReadBlock, then typed reads in the order the
// values were written. Writing goes through CreateSave, NewBlock, typed writes, WriteBlock and
// Close. MissionFileBuilder and Header supply content byte by byte where a test needs a wrong
// signature or a damaged block.
class DataFileTest : public ::testing::Test
{
  protected:
    // GoogleTest builds a new fixture for each test, so each gets its own directory and the
    // default file name can be reused. The directory is deleted with the fixture, after the test
    // body's files are closed.
    QTemporaryDir Dir;
    QString Path(const char *name = "f.kvibex") const { return Dir.filePath(QString::fromLatin1(name)); }

    // Opens a file with the given content as a zlib stream and checks the signature.
    std::unique_ptr<TDataFile> OpenContent(const QByteArray &content)
    {
        // The content must already start with a signature block, because this step only compresses
        // it. The caller still has to call IsLoadOk before reading blocks.
        MissionFileBuilder::WriteFile(Path(), MissionFileBuilder::Deflate(content));
        return TDataFile::CreateLoad(Path());
    }
};

// Builds the 4-byte block header, low byte first: type 300 (0x012C) gives 2C 01. The size counts
// the payload alone, without these 4 bytes.
QByteArray Header(quint16 type, quint16 size)
{
    QByteArray b(4, 0);
    b[0] = char(type & 0xFF);
    b[1] = char(type >> 8);
    b[2] = char(size & 0xFF);
    b[3] = char(size >> 8);
    return b;
}

TEST_F(DataFileTest, PrimitivesRoundTripBitForBitInLittleEndian)
{
    // Negative zero and the smallest denormal are here because a plain comparison or a flush to
    // zero could hide their loss.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0 / 3.0,
                              -1e300,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity()};
    // 1e4000 and -1e-4940 lie outside the range of double, so a detour through double would turn
    // them into infinity and zero.
    const long double extendeds[] = {0.0L, 1.0L, -2.5L, 1.0L / 3.0L, 1e4000L, -1e-4940L, 36526.123456789L};
    {
        auto f = TDataFile::CreateSave(Path());
        f->NewBlock(9);
        f->WriteLongint(-123456789);
        f->WriteSmallint(-2);
        f->WriteWord(0xBEEF);
        f->WriteSingle(-1.5f);
        for (double d : doubles)
            f->WriteDouble(d);
        for (long double e : extendeds)
            f->WriteExtended(e);
        f->WriteBlock();
        f->Close();
    }
    // The raw content is checked before reading back, since a byte-order mistake made the same way
    // in writer and reader would cancel out in a pure round trip.
    const QByteArray content = MissionFileBuilder::Inflate(MissionFileBuilder::ReadFile(Path()));
    // Signature block, then our block's header and the first primitives in little-endian order.
    EXPECT_EQ(content.left(19), Header(0, 15) + QByteArray("\x09\x00"
                                                           "BRAXOLITE\x01\x00\x00\x00",
                                                           15));
    // The signature takes 4 + 15 = 19 bytes, so this header starts at offset 19. The size is the
    // sum of the fields written above, with 6 doubles of 8 bytes and 7 extendeds of 10, 130 in
    // total.
    EXPECT_EQ(content.mid(19, 4), Header(9, quint16(4 + 2 + 2 + 4 + 6 * 8 + 7 * 10)));
    // -123456789 is 0xF8A432EB, stored as EB 32 A4 F8. After it come -2 as FE FF and 0xBEEF as EF
    // BE.
    EXPECT_EQ(content.mid(23, 8), QByteArray("\xEB\x32\xA4\xF8\xFE\xFF\xEF\xBE", 8));

    auto f = TDataFile::CreateLoad(Path());
    ASSERT_TRUE(f->IsLoadOk());
    ASSERT_TRUE(f->ReadBlock());
    EXPECT_EQ(f->BlockType(), 9);
    EXPECT_EQ(f->ReadLongint(), -123456789);
    EXPECT_EQ(f->ReadSmallint(), -2);
    EXPECT_EQ(f->ReadWord(), 0xBEEF);
    EXPECT_EQ(f->ReadSingle(), -1.5f);
    for (double d : doubles) {
        const double r = f->ReadDouble();
        // Compares bytes because 0.0 == -0.0 would hold even if the sign were lost.
        EXPECT_EQ(std::memcmp(&r, &d, sizeof d), 0) << d;
    }
    for (long double e : extendeds) {
        const long double r = f->ReadExtended();
        // Compared by value and sign instead of memcmp, because a long double can occupy more than
        // its 10 significant bytes and the padding is unspecified.
        EXPECT_EQ(r, e);
        EXPECT_EQ(std::signbit(r), std::signbit(e));
    }
    EXPECT_FALSE(f->ReadBlock());
}

// Pins the 10-byte form: a 64-bit significand whose leading 1 is stored explicitly, then 15
// exponent bits biased by 16383 and the sign on top. For 3.0 = 1.5 * 2 the significand starts with
// C0 and the exponent word is 0x4000; -2.0 has the same exponent plus the sign bit, 0xC000.
TEST(ExtendedLayout, KnownBitPatterns)
{
    struct Case
    {
        long double value;
        const char *bytes; // 10 bytes, little-endian
    } cases[] = {
        {1.0L, "\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F"},
        {-2.0L, "\x00\x00\x00\x00\x00\x00\x00\x80\x00\xC0"},
        {0.0L, "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"},
        {3.0L, "\x00\x00\x00\x00\x00\x00\x00\xC0\x00\x40"},
        {HUGE_VALL, "\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x7F"},
    };
    for (const Case &c : cases) {
        unsigned char out[10];
        EncodeExtended(c.value, out);
        EXPECT_EQ(std::memcmp(out, c.bytes, 10), 0) << double(c.value);
        EXPECT_EQ(DecodeExtended(reinterpret_cast<const unsigned char *>(c.bytes)), c.value);
    }
    unsigned char nan[10];
    EncodeExtended(std::nanl(""), nan);
    // NaN compares unequal to itself, so it can't sit in the table; the test asks just that it is
    // still NaN after the round trip.
    EXPECT_TRUE(std::isnan(DecodeExtended(nan)));
}

TEST_F(DataFileTest, StringsUseWindows1252AndEmptyReadsAsSpace)
{
    const QString text = QStringLiteral("Zürich €5 – „ok“");
    {
        auto f = TDataFile::CreateSave(Path());
        f->NewBlock(1);
        f->WriteString(text);
        f->WriteString(QString());
        f->WriteString(QStringLiteral("日本")); // outside the code page
        f->WriteBlock();
        f->Close();
    }
    const QByteArray content = MissionFileBuilder::Inflate(MissionFileBuilder::ReadFile(Path()));
    // The code page stores ü as FC, € as 80, the dash as 96 and the quotes as 84 and 93. The
    // literal is split before the 5 because a hex escape would otherwise swallow that digit.
    EXPECT_TRUE(content.contains(QByteArray("Z\xFCrich \x80"
                                            "5 \x96 \x84ok\x93")));

    auto f = TDataFile::CreateLoad(Path());
    ASSERT_TRUE(f->IsLoadOk());
    ASSERT_TRUE(f->ReadBlock());
    EXPECT_EQ(f->ReadString(), text);
    // An empty string does not survive the round trip: it comes back as one space, so callers
    // can't test for emptiness after reading.
    EXPECT_EQ(f->ReadString(), QStringLiteral(" "));
    // Each character outside the code page becomes one question mark, and the original text is
    // lost.
    EXPECT_EQ(f->ReadString(), QStringLiteral("??"));
}

TEST_F(DataFileTest, TypedReadsPastThePayloadRaiseReadError)
{
    // The numeric payloads are one byte shorter than their type, for example 9 bytes for a 10-byte
    // extended. The last case has a complete length word of 5 followed by 4 characters.
    struct Case
    {
        const char *name;
        QByteArray payload;
        std::function<void(TDataFile &)> read;
    } cases[] = {
        {"Longint", QByteArray(3, 1), [](TDataFile &f) { f.ReadLongint(); }},
        {"Smallint", QByteArray(1, 1), [](TDataFile &f) { f.ReadSmallint(); }},
        {"Word", QByteArray(1, 1), [](TDataFile &f) { f.ReadWord(); }},
        {"Single", QByteArray(3, 1), [](TDataFile &f) { f.ReadSingle(); }},
        {"Double", QByteArray(7, 1), [](TDataFile &f) { f.ReadDouble(); }},
        {"Extended", QByteArray(9, 1), [](TDataFile &f) { f.ReadExtended(); }},
        {"String length", QByteArray(1, 1), [](TDataFile &f) { f.ReadString(); }},
        {"String text",
         QByteArray("\x05\x00"
                    "abcd",
                    6),
         [](TDataFile &f) { f.ReadString(); }},
    };
    for (const Case &c : cases) {
        MissionFileBuilder b;
        b.Block(5, BlockPayload().Bytes(c.payload));
        b.Save(Path());
        auto f = TDataFile::CreateLoad(Path());
        ASSERT_TRUE(f->IsLoadOk());
        // The block itself is intact, so ReadBlock succeeds and the error has to come from the
        // typed read.
        ASSERT_TRUE(f->ReadBlock());
        EXPECT_THROW(c.read(*f), EReadError) << c.name;
    }
}

TEST_F(DataFileTest, IsLoadOkAcceptsOnlyTheTwoSignatureNames)
{
    // Type 0, size 15 and an exact, case-sensitive name decide the result. The two words after the
    // name may vary, as the 7 and 9 show.
    struct Case
    {
        const char *name;
        std::function<void(MissionFileBuilder &)> make;
        bool ok;
    } cases[] = {
        {"standard", [](MissionFileBuilder &) {}, true},
        {"TELVANOUR 7 9", [](MissionFileBuilder &b) { b.Signature(QStringLiteral("TELVANOUR"), 7, 9); },
         true},
        {"lower case", [](MissionFileBuilder &b) { b.Signature(QStringLiteral("braxolite"), 1, 0); }, false},
        {"other name", [](MissionFileBuilder &b) { b.Signature(QStringLiteral("BRAXOLITF"), 1, 0); }, false},
        {"size 16",
         [](MissionFileBuilder &b) {
             // The payload is 2 + 9 + 2 + 2 + 1 = 16 bytes; the name and version words are right,
             // so the one extra byte alone causes the rejection.
             b.NoSignature().Block(
                 0, BlockPayload().String(QStringLiteral("BRAXOLITE")).Word(1).Word(0).Bytes("x"));
         },
         false},
        {"type 1 first",
         [](MissionFileBuilder &b) {
             b.NoSignature().Block(1, BlockPayload().String(QStringLiteral("BRAXOLITE")).Word(1).Word(0));
         },
         false},
        {"no blocks", [](MissionFileBuilder &b) { b.NoSignature(); }, false},
    };
    for (const Case &c : cases) {
        MissionFileBuilder b;
        c.make(b);
        b.Save(Path());
        EXPECT_EQ(TDataFile::CreateLoad(Path())->IsLoadOk(), c.ok) << c.name;
    }
}

TEST_F(DataFileTest, IsLoadOkIsFalseForEmptyAndUncompressedFiles)
{
    // CreateLoad accepts both files without raising; that the content is no zlib stream with a
    // signature shows up only in IsLoadOk.
    MissionFileBuilder::WriteFile(Path(), QByteArray());
    EXPECT_FALSE(TDataFile::CreateLoad(Path())->IsLoadOk());
    // The plain content of a valid file, not compressed.
    MissionFileBuilder::WriteFile(Path(), MissionFileBuilder().Creator().Content());
    EXPECT_FALSE(TDataFile::CreateLoad(Path())->IsLoadOk());
}

TEST_F(DataFileTest, SignatureStringLongerThanItsBlockRaises)
{
    MissionFileBuilder b;
    // The size is 2 + 13 = 15 as a signature needs, but the length word claims 20 characters where
    // 13 bytes remain. IsLoadOk then raises instead of returning false, so callers must be ready
    // for both.
    b.NoSignature().Block(0, BlockPayload().Word(20).Bytes(QByteArray("BRAXOLITE\x01\x00\x00\x00", 13)));
    b.Save(Path());
    auto f = TDataFile::CreateLoad(Path());
    EXPECT_THROW(f->IsLoadOk(), EReadError);
}

TEST_F(DataFileTest, MissingFileRaisesOpenError)
{
    EXPECT_THROW(TDataFile::CreateLoad(Path("missing.kvibex")), EFOpenError);
    // The missing directory is not created on the way; the factory raises its own error type,
    // distinct from the one for loading.
    EXPECT_THROW(TDataFile::CreateSave(Dir.filePath(QStringLiteral("no/such/dir/x.kvibex"))), EFCreateError);
}

TEST_F(DataFileTest, ReadingEndsQuietlyOnDamagedContentKeepingEarlierBlocks)
{
    // An intact block before each damaged tail shows that the damage costs nothing already read.
    const QByteArray good = Header(1, 2) + QByteArray("ab", 2);
    struct Case
    {
        const char *name;
        QByteArray tail;
        bool atEnd; // nothing follows the bad spot
    } cases[] = {
        {"end inside type word", QByteArray(1, 7), true},
        {"end inside size word", Header(7, 9).left(3), true},
        {"end inside payload", Header(7, 9) + QByteArray(4, 'x'), true},
        {"size-0 block before more blocks", Header(7, 0) + good, false},
    };
    for (const Case &c : cases) {
        const QByteArray signature = MissionFileBuilder().Content();
        auto f = OpenContent(signature + good + c.tail);
        ASSERT_TRUE(f->IsLoadOk()) << c.name;
        ASSERT_TRUE(f->ReadBlock()) << c.name;
        EXPECT_EQ(f->BlockType(), 1);
        EXPECT_EQ(f->BlockSize(), 2);
        EXPECT_FALSE(f->ReadBlock()) << c.name;
        // A failed ReadBlock also resets the size to 0, so the payload of the previous block is no
        // longer on offer.
        EXPECT_EQ(f->BlockSize(), 0);
        // After the size-0 header another intact block follows, so a further ReadBlock is checked
        // only where the content is used up.
        if (c.atEnd) {
            EXPECT_FALSE(f->ReadBlock()) << c.name;
        }
    }
}

TEST_F(DataFileTest, ReadingEndsQuietlyOnTruncatedOrCorruptZlibData)
{
    MissionFileBuilder b;
    std::vector<SampleRecord> records;
    // Many varying records make the file long enough that the cut at a half and the damage at a
    // third both fall behind the signature and the first block.
    for (int i = 0; i < 4000; ++i)
        records.push_back(MissionFileBuilder::Record(i * 1e-6, {float(i), float(i % 7)}));
    b.Creator().Records(records).Records(records);
    const QByteArray bytes = b.FileBytes();

    // Cut the file: the blocks decoded before the cut stay, reading ends without raising.
    MissionFileBuilder::WriteFile(Path(), bytes.left(bytes.size() / 2));
    auto f = TDataFile::CreateLoad(Path());
    ASSERT_TRUE(f->IsLoadOk());
    EXPECT_TRUE(f->ReadBlock());
    EXPECT_EQ(f->BlockType(), 1);
    int blocks = 0;
    while (f->ReadBlock())
        ++blocks;
    // Two record blocks were written, and at least one of them must be lost to the cut.
    EXPECT_LT(blocks, 2);

    // Corrupt the deflate data after the start: whatever it decodes to, reading ends without raising
    // (the Adler-32 check at the latest) and stays ended.
    QByteArray damaged = bytes;
    for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i)
        damaged[i] = char(0xFF);
    MissionFileBuilder::WriteFile(Path(), damaged);
    f = TDataFile::CreateLoad(Path());
    ASSERT_TRUE(f->IsLoadOk());
    EXPECT_TRUE(f->ReadBlock());
    EXPECT_EQ(f->BlockType(), 1);
    while (f->ReadBlock()) {
    }
    EXPECT_FALSE(f->ReadBlock());

    // Bytes after the end of the zlib stream are never read.
    MissionFileBuilder::WriteFile(Path(), bytes + QByteArray("trailing garbage"));
    f = TDataFile::CreateLoad(Path());
    ASSERT_TRUE(f->IsLoadOk());
    blocks = 0;
    while (f->ReadBlock())
        ++blocks;
    // The Creator block and the two record blocks; the signature was already consumed by IsLoadOk
    // and does not count.
    EXPECT_EQ(blocks, 3);
}

TEST_F(DataFileTest, EmptyBlocksAreNotWrittenAndUnwrittenBlockIsDropped)
{
    {
        auto f = TDataFile::CreateSave(Path());
        f->NewBlock(4);
        f->WriteBlock(); // nothing appended: nothing written
        f->NewBlock(5);
        f->WriteWord(1); // begun, never written
    }                    // the destructor completes the zlib stream
    const QByteArray content = MissionFileBuilder::Inflate(MissionFileBuilder::ReadFile(Path()));
    // 19 bytes is the signature block alone, which CreateSave supplies without being asked.
    // Neither the empty block 4 nor the pending block 5 left a header behind.
    EXPECT_EQ(content.size(), 19);
    auto f = TDataFile::CreateLoad(Path());
    EXPECT_TRUE(f->IsLoadOk());
    EXPECT_FALSE(f->ReadBlock());
}

TEST_F(DataFileTest, StoreRestoreAndCopyBlock)
{
    MissionFileBuilder().Block(300, BlockPayload().Word(7).String(QStringLiteral("hi"))).Save(Path());
    auto src = TDataFile::CreateLoad(Path());
    ASSERT_TRUE(src->IsLoadOk());
    ASSERT_TRUE(src->ReadBlock());

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    src->storeBufStream(buffer);
    // The stored form has a 4-byte type and a 4-byte size, unlike the 2-byte words of the file. So
    // 8 header bytes and 6 payload bytes make 14, and type 300 reads 2C 01 00 00.
    EXPECT_EQ(buffer.data(), QByteArray("\x2C\x01\x00\x00\x06\x00\x00\x00\x07\x00\x02\x00hi", 14));

    auto dst = TDataFile::CreateSave(Path("copy.kvibex"));
    // Storing left the buffer at its end, and restoring reads from the current position.
    buffer.seek(0);
    ASSERT_TRUE(dst->restoreBufStream(buffer));
    EXPECT_EQ(dst->BlockType(), 300);
    EXPECT_EQ(dst->BlockSize(), 6);
    // The position stands behind the restored payload, not at its start.
    EXPECT_EQ(dst->BlockPos(), 6);
    EXPECT_FALSE(dst->restoreBufStream(buffer)); // nothing left

    QBuffer shortBuffer;
    // Keeps the full 8-byte header but 2 of the 6 payload bytes. The data is set before open
    // because QBuffer ignores setData while it is open.
    shortBuffer.setData(buffer.data().left(10));
    shortBuffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(dst->restoreBufStream(shortBuffer));

    // Replaces whatever the failed restores left in dst with the block src still holds.
    dst->CopyBlock(*src);
    dst->WriteBlock();
    // Closing completes the zlib stream, which must happen before the same file is opened for
    // reading.
    dst->Close();
    auto back = TDataFile::CreateLoad(Path("copy.kvibex"));
    ASSERT_TRUE(back->IsLoadOk());
    ASSERT_TRUE(back->ReadBlock());
    EXPECT_EQ(back->BlockType(), 300);
    EXPECT_EQ(back->ReadWord(), 7);
    EXPECT_EQ(back->ReadString(), QStringLiteral("hi"));
}

TEST(FormatRoutines, SampleCodesNanAndRecordTime)
{
    // The codes 1 and 2 belong to two exact NaN patterns; other NaNs give 0. 0x7F800000 and
    // 0xFF800000 are the infinities, with a zero mantissa, while 0x7F800001 differs by one bit and
    // is already NaN.
    struct Bits
    {
        quint32 bits;
        int code;
        bool nan;
    } bits[] = {
        {0xFFFFFFFEu, 2, true},  {0xFFFFFFFFu, 1, true},  {0x7FC00000u, 0, true},  {0x7F800001u, 0, true},
        {0x7F800000u, 0, false}, {0xFF800000u, 0, false}, {0x00000000u, 0, false}, {0x3F800000u, 0, false},
    };
    for (const Bits &b : bits) {
        EXPECT_EQ(GetSampleCode(b.bits), b.code) << std::hex << b.bits;
        EXPECT_EQ(IsNanSingle(b.bits), b.nan) << std::hex << b.bits;
    }
    // The valid range is 0 to 36500 with both ends included. Negative zero passes since it equals
    // 0, and NaN fails.
    struct Time
    {
        double t;
        bool valid;
    } times[] = {{0.0, true},           {36500.0, true}, {36500.0001, false}, {-0.0001, false},
                 {std::nan(""), false}, {12.5, true},    {-0.0, true}};
    for (const Time &t : times)
        EXPECT_EQ(IsValidRecordTime(t.t), t.valid) << t.t;
}

} // namespace
