/*
 * Encodes wide characters into a borrowed byte stream. Open checks the encoding and writes its
 * mark, after which WriteLine and WriteChars feed WriteChar, which hands each character and the
 * chosen encoding to the encoder. The byte writers skip the encoder and forward unchanged,
 * returning -1 while no stream is attached.
 */
#include "io/IO_OutputTextStream.h"

#include "io/IO_CharEncoder.h"
#include "io/IO_Exception.h"

#include <cstdint>

namespace {

template <typename Mark>
bool writeMark(IO_OutputDataStream* s, const Mark& mark)
{
    for (const uint8_t byte : mark)
        if (s->Write(byte) != 1)
            return false;
    return true;
}

} // namespace

IO_OutputTextStream::~IO_OutputTextStream()
{
    Close();
}

bool IO_OutputTextStream::Open(IO_OutputDataStream* s, int encoding)
{
    if (!s)
        return false;
    bool ok = false;
    switch (encoding) {
    case IO_ENCODING_ASCII: ok = true; break;
    case IO_ENCODING_UNICODE: ok = writeMark(s, IO_BOM_UNICODE); break;
    case IO_ENCODING_BIG_ENDIAN_UNICODE: ok = writeMark(s, IO_BOM_BIG_ENDIAN_UNICODE); break;
    case IO_ENCODING_UTF8: ok = writeMark(s, IO_BOM_UTF8); break;
    default: break;
    }
    if (!ok)
        return false;
    // The members change only once the mark is out, so a failed Open leaves an earlier attachment
    // as it was.
    dataStream_ = s;
    encoding_ = encoding;
    IO_OutputDataStream::Open(s);
    return true;
}

void IO_OutputTextStream::Close()
{
    IO_OutputDataStream::Close();
    dataStream_ = nullptr;
    encoding_ = IO_ENCODING_DETECT;
}

int IO_OutputTextStream::Write(int byte)
{
    return dataStream_ ? dataStream_->Write(byte) : -1;
}

int IO_OutputTextStream::Write(const void* buf, int n)
{
    return dataStream_ ? dataStream_->Write(buf, n) : -1;
}

int IO_OutputTextStream::GetOutputSize()
{
    return dataStream_ ? dataStream_->GetOutputSize() : -1;
}

void IO_OutputTextStream::WriteChar(wchar_t c)
{
    if (!IO_CharEncoder::WriteChar(dataStream_, encoding_, c))
        throw IO_Exception(IO_Exception::BAD_ENCODING);
}

void IO_OutputTextStream::WriteChars(const wchar_t* chars, int n)
{
    // A throw part way leaves the earlier characters written. An n of zero or less writes nothing.
    for (int i = 0; i < n; ++i)
        WriteChar(chars[i]);
}

void IO_OutputTextStream::WriteLine(const std::wstring& s)
{
    WriteChars(s.data(), static_cast<int>(s.size()));
    WriteChar(IO_CHAR_LF);
}
