// Adler-32 (the checksum of zlib streams), with a vector path on processors that have SSSE3.
#pragma once

#include <QtGlobal>

quint32 UpdateAdler32(quint32 Adler, const unsigned char *Data, qsizetype Size);
