/*
 * Opening settles the encoding, and from then on each character is decoded by IO_CharDecoder with
 * it. The attached stream is held twice, in dataStream_ and as the source of the base class, so
 * that inherited peeks and skips act on the same bytes as the characters. Open and Close must
 * therefore change both together.
 */
#include "io/IO_InputTextStream.h"

#include "io/IO_CharDecoder.h"
#include "io/IO_Exception.h"

#include <array>
#include <cstdint>

IO_InputTextStream::~IO_InputTextStream()
{
    Close();
}

bool IO_InputTextStream::Open(IO_InputDataStream* s, int encoding)
{
    if (!s)
        return false;
    // Only detection looks for a mark; when the caller names the encoding, a mark at the start
    // stays in the stream.
    if (encoding == IO_ENCODING_DETECT) {
        encoding = DetectEncoding(s);
        if (encoding == 0)
            return false;
    }
    // The members change only after detection has succeeded, so a failed Open leaves an earlier
    // stream attached.
    dataStream_ = s;
    encoding_ = encoding;
    IO_InputDataStream::Open(s);
    return true;
}

void IO_InputTextStream::Close()
{
    IO_InputDataStream::Close();
    dataStream_ = nullptr;
    encoding_ = IO_ENCODING_DETECT;
}

int IO_InputTextStream::Read()
{
    return dataStream_ ? dataStream_->Read() : -1;
}

int IO_InputTextStream::Read(void* buf, int n)
{
    return dataStream_ ? dataStream_->Read(buf, n) : -1;
}

int IO_InputTextStream::Seek(int offset, int origin)
{
    return dataStream_ ? dataStream_->Seek(offset, origin) : -1;
}

int IO_InputTextStream::GetPosition()
{
    return dataStream_ ? dataStream_->GetPosition() : -1;
}

int IO_InputTextStream::GetInputSize()
{
    return dataStream_ ? dataStream_->GetInputSize() : -1;
}

wchar_t IO_InputTextStream::ReadChar()
{
    wchar_t c = 0;
    if (!IO_CharDecoder::ReadChar(dataStream_, encoding_, c))
        throw IO_Exception(IO_Exception::BAD_ENCODING);
    return c;
}

int IO_InputTextStream::ReadChars(wchar_t* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = ReadChar();
    return n < 0 ? 0 : n;
}

std::wstring IO_InputTextStream::ReadLine()
{
    std::wstring line;
    // LF is the only normal way out; if ReadChar throws, the characters gathered so far are
    // dropped with the local string.
    for (wchar_t c = ReadChar(); c != IO_CHAR_LF; c = ReadChar())
        line.push_back(c);
    return line;
}

int IO_InputTextStream::DetectEncoding(IO_InputDataStream* s)
{
    // A stream too short for a mark, or one that cannot tell its size, is taken as ASCII.
    if (s->GetInputSize() < 2)
        return IO_ENCODING_ASCII;
    std::array<uint8_t, 2> head {};
    // Peeking keeps the first two bytes of an unmarked stream in place, to be read later as text.
    if (s->PeekRead(head.data(), 2) != 2)
        return 0;
    if (head == IO_BOM_UNICODE) {
        s->Skip(2);
        return IO_ENCODING_UNICODE;
    }
    if (head == IO_BOM_BIG_ENDIAN_UNICODE) {
        s->Skip(2);
        return IO_ENCODING_BIG_ENDIAN_UNICODE;
    }
    // This mark has three bytes, so the third is read and checked after the first two are skipped:
    // EF BB followed by anything but BF gives 0.
    if (head[0] == IO_BOM_UTF8[0] && head[1] == IO_BOM_UTF8[1]) {
        s->Skip(2);
        return s->Read() == IO_BOM_UTF8[2] ? IO_ENCODING_UTF8 : 0;
    }
    return IO_ENCODING_ASCII;
}
