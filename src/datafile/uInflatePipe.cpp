#include "datafile/uInflatePipe.h"

#include <QFile>
#include <cstring>
#include <zlib.h>
#ifdef QEL_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

namespace {

constexpr int kChunks = 4;
constexpr qsizetype kInputSize = 1 << 20;

// The two-byte zlib header as zlib itself checks it: a multiple of 31, deflate, a window of at most
// 32 KB and no preset dictionary (a stream that needs one cannot be inflated here).
bool HeaderOk(unsigned char Cmf, unsigned char Flg)
{
    if ((Cmf * 256u + Flg) % 31u != 0)
        return false;
    if ((Cmf & 0x0F) != Z_DEFLATED)
        return false;
    if ((Cmf >> 4) + 8 > 15)
        return false;
    return (Flg & 0x20) == 0;
}

} // namespace

TInflatePipe::TInflatePipe(std::unique_ptr<QFile> File) : FFile(std::move(File))
{
    FFileSize = FFile->size();
    // A small file needs no more input buffer than its size (a pipe reports 0 and gets the full one).
    FInputSize = (FFileSize > 0 && FFileSize < kInputSize) ? qsizetype(FFileSize) : kInputSize;
    FWorker = std::thread([this] { Run(); });
}

TInflatePipe::~TInflatePipe()
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        FStop = true;
    }
    FChanged.notify_all();
    FWorker.join();
}

const TInflatePipe::TChunk *TInflatePipe::Next()
{
    std::unique_lock<std::mutex> lock(FLock);
    if (FHeld) {
        FHeld->Size = 0;
        FFree.push_back(FHeld);
        FHeld = nullptr;
        FChanged.notify_all();
    }
    FChanged.wait(lock, [this] { return !FReady.empty() || FDone; });
    if (FReady.empty())
        return nullptr;
    FHeld = FReady.front();
    FReady.pop_front();
    return FHeld;
}

TInflatePipe::TChunk *TInflatePipe::AcquireFree()
{
    std::unique_lock<std::mutex> lock(FLock);
    if (FFree.empty() && FAll.size() < size_t(kChunks)) {
        // Chunks are made as the worker gets ahead of the reader, so a small file uses one.
        auto c = std::make_unique<TChunk>();
        c->Data.reset(new char[size_t(kChunkSize)]);
        FFree.push_back(c.get());
        FAll.push_back(std::move(c));
    }
    FChanged.wait(lock, [this] { return !FFree.empty() || FStop; });
    if (FStop)
        return nullptr;
    TChunk *c = FFree.back();
    FFree.pop_back();
    c->Size = 0;
    return c;
}

void TInflatePipe::Publish(TChunk *Chunk)
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        if (Chunk->Size > 0)
            FReady.push_back(Chunk);
        else
            FFree.push_back(Chunk);
    }
    FChanged.notify_all();
}

void TInflatePipe::Finish(TEnd End, qint64 Offset)
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        FEnd = End;
        FEndOffset = Offset;
        FDone = true;
    }
    FChanged.notify_all();
}

void TInflatePipe::Run()
{
    std::unique_ptr<char[]> in(new (std::nothrow) char[size_t(FInputSize)]);
    if (!in) {
        Finish(TEnd::NoMemory, 0);
        return;
    }
    qint64 fileRead = 0; // bytes taken from the file so far
    bool eof = false;
    auto refill = [&](qsizetype keep, const char *from) -> qsizetype {
        // Moves the keep unread bytes at from to the front and fills the rest of the buffer.
        if (keep > 0 && from != in.get())
            std::memmove(in.get(), from, size_t(keep));
        qsizetype have = keep;
        while (!eof && have < FInputSize) {
            const qint64 got = FFile->read(in.get() + have, FInputSize - have);
            if (got <= 0) {
                eof = true; // a read error ends the input like the end of the file
                break;
            }
            have += got;
            fileRead += got;
        }
        return have;
    };

    qsizetype have = refill(0, in.get());
    if (have < 2) {
        Finish(TEnd::Cut, fileRead);
        return;
    }
    if (!HeaderOk(static_cast<unsigned char>(in[0]), static_cast<unsigned char>(in[1]))) {
        Finish(TEnd::Damaged, 0);
        return;
    }

    // Content bytes already handed to the reader by the fast decoder; zlib, when it has to take over,
    // goes on after them.
    qint64 skip = 0;
#ifdef QEL_HAVE_ISAL
    if (RunFast(in.get(), have, fileRead, eof, skip))
        return;
    // Anything but a clean end of the stream: zlib decides what the damaged or cut file holds.
    {
        std::lock_guard<std::mutex> lock(FLock);
        if (FStop)
            return;
    }
    FFile->seek(0);
    fileRead = 0;
    eof = false;
    have = refill(0, in.get());
#endif

    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        Finish(TEnd::NoMemory, 2);
        return;
    }
    struct TEndGuard
    {
        z_stream *Z;
        ~TEndGuard() { inflateEnd(Z); }
    } guard{&z};

    z.next_in = reinterpret_cast<Bytef *>(in.get() + 2);
    z.avail_in = uInt(have - 2);
    // File offset of in[0].
    auto inputBase = [&] { return fileRead - have; };

    TChunk *chunk = nullptr;
    for (;;) {
        if (!chunk) {
            chunk = AcquireFree();
            if (!chunk)
                return; // stopped: nobody reads any more
        }
        if (z.avail_in == 0 && !eof) {
            have = refill(0, in.get());
            z.next_in = reinterpret_cast<Bytef *>(in.get());
            z.avail_in = uInt(have);
        }
        z.next_out = reinterpret_cast<Bytef *>(chunk->Data.get() + chunk->Size);
        z.avail_out = uInt(kChunkSize - chunk->Size);
        const int rc = inflate(&z, Z_NO_FLUSH);
        chunk->Size = kChunkSize - qsizetype(z.avail_out);
        if (skip > 0) {
            // Bytes the reader already has from the fast decoder.
            const qsizetype n = qsizetype(std::min<qint64>(skip, chunk->Size));
            std::memmove(chunk->Data.get(), chunk->Data.get() + n, size_t(chunk->Size - n));
            chunk->Size -= n;
            skip -= n;
        }
        const qint64 inputAt = inputBase() + (reinterpret_cast<char *>(z.next_in) - in.get());

        if (rc == Z_STREAM_END) {
            Publish(chunk);
            // The Adler-32 trailer follows the deflate data, big-endian.
            qsizetype rest = qsizetype(z.avail_in);
            if (rest < 4 && !eof) {
                have = refill(rest, reinterpret_cast<char *>(z.next_in));
                z.next_in = reinterpret_cast<Bytef *>(in.get());
                rest = have;
            }
            if (rest < 4) {
                Finish(TEnd::Cut, fileRead);
                return;
            }
            const auto *t = reinterpret_cast<const unsigned char *>(z.next_in);
            FTrailer = (quint32(t[0]) << 24) | (quint32(t[1]) << 16) | (quint32(t[2]) << 8) | t[3];
            Finish(TEnd::Whole, inputBase() + (reinterpret_cast<char *>(z.next_in) - in.get()) + 4);
            return;
        }
        if (rc == Z_MEM_ERROR) {
            Publish(chunk);
            Finish(TEnd::NoMemory, inputAt);
            return;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            Publish(chunk);
            Finish(TEnd::Damaged, inputAt);
            return;
        }
        if (chunk->Size == kChunkSize) {
            Publish(chunk);
            chunk = nullptr;
        } else if (z.avail_in == 0 && eof) {
            // Inflate took everything there is and still has room: the file ends inside the stream.
            Publish(chunk);
            Finish(TEnd::Cut, fileRead);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(FLock);
            if (FStop) {
                if (chunk)
                    FFree.push_back(chunk);
                return;
            }
        }
    }
}

#ifdef QEL_HAVE_ISAL
bool TInflatePipe::RunFast(char *In, qsizetype Have, qint64 &FileRead, bool &Eof, qint64 &Published)
{
    // ISA-L's inflate, on the deflate data after the header. It takes part only as long as the stream
    // is intact: at its first complaint (or a cut file) nothing of the chunk in progress is handed on
    // and zlib takes over after the chunks already published.
    auto state = std::make_unique<inflate_state>();
    isal_inflate_init(state.get());
    state->crc_flag = ISAL_DEFLATE;
    state->next_in = reinterpret_cast<uint8_t *>(In + 2);
    state->avail_in = uint32_t(Have - 2);
    qint64 inputBase = 0; // file offset of In[0]
    TChunk *chunk = nullptr;
    auto giveBack = [&] {
        if (chunk) {
            std::lock_guard<std::mutex> lock(FLock);
            chunk->Size = 0;
            FFree.push_back(chunk);
        }
    };
    for (;;) {
        if (!chunk) {
            chunk = AcquireFree();
            if (!chunk)
                return true; // stopped
        }
        if (state->avail_in == 0 && !Eof) {
            inputBase = FileRead;
            qsizetype got = 0;
            while (!Eof && got < FInputSize) {
                const qint64 n = FFile->read(In + got, FInputSize - got);
                if (n <= 0)
                    Eof = true;
                else {
                    got += n;
                    FileRead += n;
                }
            }
            state->next_in = reinterpret_cast<uint8_t *>(In);
            state->avail_in = uint32_t(got);
        }
        state->next_out = reinterpret_cast<uint8_t *>(chunk->Data.get() + chunk->Size);
        state->avail_out = uint32_t(kChunkSize - chunk->Size);
        const int rc = isal_inflate(state.get());
        chunk->Size = kChunkSize - qsizetype(state->avail_out);
        if (rc < 0 || rc == ISAL_NEED_DICT) {
            giveBack();
            return false;
        }
        if (state->block_state == ISAL_BLOCK_FINISH) {
            // The checksum trailer starts at the first whole byte the decoder did not use.
            const qint64 used = inputBase + (reinterpret_cast<char *>(state->next_in) - In) - state->read_in_length / 8;
            Publish(chunk);
            char t[4];
            if (!FFile->seek(used) || FFile->read(t, 4) != 4) {
                Finish(TEnd::Cut, FFileSize);
                return true;
            }
            const auto *u = reinterpret_cast<const unsigned char *>(t);
            FTrailer = (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
            Finish(TEnd::Whole, used + 4);
            return true;
        }
        if (chunk->Size == kChunkSize) {
            Publish(chunk);
            Published += kChunkSize;
            chunk = nullptr;
        } else if (state->avail_in == 0 && Eof) {
            giveBack(); // a cut file: zlib says how far it goes
            return false;
        }
        std::lock_guard<std::mutex> lock(FLock);
        if (FStop) {
            if (chunk)
                FFree.push_back(chunk);
            return true;
        }
    }
}
#endif
