// TInflatePipe: decompresses the zlib stream of an open file on a worker thread into a few large
// chunks, so that inflating the next chunk overlaps with interpreting the current one. It keeps
// zlib's own semantics: every byte that inflates before damaged data, a cut file or a wrong checksum
// is delivered, and nothing after the point where zlib stops.
#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QFile;

class TInflatePipe
{
  public:
    // How the compressed stream ended, known once Next() has returned nullptr.
    enum class TEnd {
        Running,  // not ended yet
        Whole,    // the stream ended with its checksum trailer (Trailer holds it)
        Cut,      // the file ended before the stream (or its trailer) did
        Damaged,  // invalid header or deflate data
        NoMemory, // the decompressor could not get memory
    };

    struct TChunk
    {
        std::unique_ptr<char[]> Data;
        qsizetype Size = 0;
    };

    // Takes the open file; starts the worker at once.
    explicit TInflatePipe(std::unique_ptr<QFile> File);
    ~TInflatePipe();
    TInflatePipe(const TInflatePipe &) = delete;
    TInflatePipe &operator=(const TInflatePipe &) = delete;

    // The next chunk of content, in order; nullptr once the content has ended. The chunk returned by
    // the previous call is handed back to the worker and must not be used any more.
    const TChunk *Next();

    // Valid once Next() has returned nullptr.
    TEnd End() const { return FEnd; }
    quint32 Trailer() const { return FTrailer; }  // the stream's Adler-32, when End() is Whole
    qint64 EndOffset() const { return FEndOffset; } // file offset where decompression stopped
    qint64 FileSize() const { return FFileSize; }

    static constexpr qsizetype kChunkSize = 1 << 20;

  private:
    void Run();
    // The fast decoder, when there is one: true when it ended the stream (or was stopped), false when
    // zlib must take over after the Published bytes.
    bool RunFast(char *In, qsizetype Have, qint64 &FileRead, bool &Eof, qint64 &Published);
    void Finish(TEnd End, qint64 Offset);
    TChunk *AcquireFree();
    void Publish(TChunk *Chunk);

    std::unique_ptr<QFile> FFile;
    qint64 FFileSize = 0;
    qsizetype FInputSize = 0; // size of the worker's input buffer

    std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<std::unique_ptr<TChunk>> FAll;
    std::vector<TChunk *> FFree;
    std::deque<TChunk *> FReady;
    TChunk *FHeld = nullptr; // the chunk the reader is using
    bool FStop = false;
    bool FDone = false;

    // Written by the worker before FDone is set, read by the reader after it saw FDone.
    TEnd FEnd = TEnd::Running;
    quint32 FTrailer = 0;
    qint64 FEndOffset = -1;

    std::thread FWorker;
};
