#pragma once
// A ZIP archive written front to back in one pass: each member is deflated as its bytes arrive and
// finished before the next one starts, with its checksum and sizes in a data descriptor after its
// data. Memory stays bounded by the compressor's window and two buffers, whatever the archive holds;
// only the central directory (a few dozen bytes per member) is kept until Finish.
//
// The archive goes to a temporary file beside the target and replaces it only at Finish, so a failure
// leaves an earlier file of that name as it was. Every failure throws std::runtime_error naming the
// file and the system's reason.
#include "platform/system/SafeFileWrite.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TZipWriter
{
  public:
    explicit TZipWriter(const QString &FileName);
    ~TZipWriter();
    TZipWriter(const TZipWriter &) = delete;
    TZipWriter &operator=(const TZipWriter &) = delete;

    // Starts a member of the given (ASCII) path; the member before it must be ended.
    void BeginEntry(std::string_view Name);
    // Appends bytes to the member begun last.
    void Write(std::string_view Data);
    void EndEntry();
    // Writes the central directory and replaces the target with the archive.
    void Finish();

    const QString &FileName() const { return FFileName; }

  private:
    struct TState;
    [[noreturn]] void Fail(const QString &Reason);
    void Deflate(const char *Data, size_t Size, int Flush);
    void Emit(const char *Data, size_t Size);
    void FlushOutput();

    QString FFileName;
    TSafeFileWriter FFile;
    std::unique_ptr<TState> F;
};
