// Feeds arbitrary bytes to the data-stream string readers and the text-stream readers, for every
// encoding, over a memory buffer and over a ring buffer whose contents wrap. Besides crashes and
// sanitizer reports it checks that only the documented exception codes come out and that what was
// decoded encodes back to the same characters.
#include "io/IO_CircularBuffer.h"
#include "io/IO_Encoding.h"
#include "io/IO_Exception.h"
#include "io/IO_InputBuffer.h"
#include "io/IO_InputDataStream.h"
#include "io/IO_InputTextStream.h"
#include "io/IO_OutputBuffer.h"
#include "io/IO_OutputDataStream.h"
#include "io/IO_OutputTextStream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxInput = 1 << 16;
constexpr size_t kMaxRoundTripChars = 4096;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A byte source over the input: a plain memory buffer, or a ring buffer of exactly the input's
// size whose read index starts in the middle of its storage.
class Source {
public:
    Source(const uint8_t* data, size_t size, bool ring)
    {
        if (!ring) {
            memory_.Open(data, static_cast<int>(size));
            stream_ = &memory_;
            return;
        }
        const int capacity = static_cast<int>(size == 0 ? 1 : size);
        ring_.Open(capacity);
        const std::vector<uint8_t> filler(size / 2, 0xA5);
        if (!filler.empty()) {
            ring_.Write(filler.data(), static_cast<int>(filler.size()));
            ring_.Skip(static_cast<int>(filler.size()));
        }
        if (size > 0)
            check(ring_.Write(data, static_cast<int>(size)) == static_cast<int>(size));
        stream_ = &ring_;
    }

    IO_InputStream* stream() { return stream_; }

private:
    IO_InputBuffer memory_;
    IO_CircularBuffer ring_;
    IO_InputStream* stream_ = nullptr;
};

void readStrings(const uint8_t* data, size_t size, bool ring, int encoding)
{
    Source source(data, size, ring);
    IO_InputDataStream in;
    check(in.Open(source.stream()));
    for (size_t i = 0; i <= size; ++i) {
        try {
            const std::wstring text = in.ReadString(encoding);
            check(text.size() >= 32 || encoding == IO_ENCODING_UTF8);
        } catch (const IO_Exception& e) {
            check(e.code == IO_Exception::END_OF_INPUT ||
                  (encoding == IO_ENCODING_UTF8 && e.code == IO_Exception::BAD_UTF8));
            return;
        }
    }
}

// Characters, or lines, until the input gives out. Only UTF-8 can fail to decode, and only its
// overlong forms give a CR.
void readText(const uint8_t* data, size_t size, bool ring, int encoding, bool lines)
{
    Source source(data, size, ring);
    IO_InputDataStream in;
    check(in.Open(source.stream()));
    IO_InputTextStream text;
    if (!text.Open(&in, encoding))
        return;
    check(IO_IsEncoding(text.GetEncode()));
    for (size_t i = 0; i <= size; ++i) {
        try {
            if (lines)
                text.ReadLine();
            else
                check(text.ReadChar() != IO_CHAR_CR || text.GetEncode() == IO_ENCODING_UTF8);
        } catch (const IO_Exception& e) {
            check(e.code == IO_Exception::END_OF_INPUT ||
                  (text.GetEncode() == IO_ENCODING_UTF8 && e.code == IO_Exception::BAD_ENCODING));
            return;
        }
    }
}

// Typed, string, character and byte operations mixed, as the input's first bytes choose them; the
// rest of the input is what they read. Each code throws only what its operation may throw.
void readMixed(const uint8_t* data, size_t size, bool ring)
{
    if (size == 0)
        return;
    const size_t opCount = std::min<size_t>(data[0] % 16, size - 1);
    const uint8_t* ops = data + 1;
    Source source(ops + opCount, size - 1 - opCount, ring);
    IO_InputDataStream in;
    check(in.Open(source.stream()));
    IO_InputTextStream text;
    check(text.Open(&in, opCount > 0 ? 1 + ops[0] % 4 : IO_ENCODING_ASCII));
    std::array<uint8_t, 8> buf {};
    for (size_t round = 0; round < 4; ++round) {
        for (size_t i = 0; i < opCount; ++i) {
            const int op = ops[i] >> 4;
            const int arg = ops[i] & 0x0F;
            try {
                switch (op) {
                case 0: in.ReadByte(); break;
                case 1: in.ReadShort(); break;
                case 2: in.ReadInt(); break;
                case 3: in.ReadInt64(); break;
                case 4: in.ReadString(1 + arg % 4); break;
                case 5: in.ReadFull(buf.data(), arg % 9); break;
                case 6: text.ReadChar(); break;
                case 7: text.ReadLine(); break;
                case 8: check(in.Skip(arg - 4) >= -1); break;
                case 9: check(in.PeekRead() >= -1); break;
                case 10: check(in.PeekRead(buf.data(), arg % 9) <= arg % 9); break;
                case 11: check(in.Read(buf.data(), arg % 9) <= arg % 9); break;
                default: in.Seek(arg - 8, arg % 3); break;
                }
            } catch (const IO_Exception& e) {
                const bool utf8 = op == 4 && 1 + arg % 4 == IO_ENCODING_UTF8;
                const bool chars = (op == 6 || op == 7) && text.GetEncode() == IO_ENCODING_UTF8;
                check(e.code == IO_Exception::END_OF_INPUT || (utf8 && e.code == IO_Exception::BAD_UTF8) ||
                      (chars && e.code == IO_Exception::BAD_ENCODING));
            }
        }
    }
}

// A modified UTF-8 string written back and read again keeps its characters; the NULs that pad
// it to its byte count come back as NULs.
void roundTripString(const uint8_t* data, size_t size)
{
    IO_InputBuffer memory;
    memory.Open(data, static_cast<int>(size));
    IO_InputDataStream in;
    in.Open(&memory);
    std::wstring text;
    try {
        text = in.ReadString(IO_ENCODING_UTF8);
    } catch (const IO_Exception&) {
        return;
    }
    IO_OutputBuffer written;
    IO_OutputDataStream out;
    out.Open(&written);
    try {
        out.WriteString(text, IO_ENCODING_UTF8);
    } catch (const IO_Exception& e) {
        check(e.code == IO_Exception::BAD_UTF8);
        return;
    }
    IO_InputBuffer again;
    again.Open(written.GetBase(), written.GetOutputSize());
    IO_InputDataStream back;
    back.Open(&again);
    const std::wstring reread = back.ReadString(IO_ENCODING_UTF8);
    check(reread.size() >= text.size());
    check(reread.compare(0, text.size(), text) == 0);
    check(again.GetPosition() == again.GetInputSize());
}

size_t markLength(int encoding)
{
    switch (encoding) {
    case IO_ENCODING_UNICODE: return IO_BOM_UNICODE.size();
    case IO_ENCODING_BIG_ENDIAN_UNICODE: return IO_BOM_BIG_ENDIAN_UNICODE.size();
    case IO_ENCODING_UTF8: return IO_BOM_UTF8.size();
    default: return 0;
    }
}

// Characters decoded from the input, written by an output text stream and read back, are the same
// characters: LF goes out as CR LF and comes back as LF.
void roundTripText(const uint8_t* data, size_t size, int encoding)
{
    IO_InputBuffer memory;
    memory.Open(data, static_cast<int>(size));
    IO_InputDataStream in;
    in.Open(&memory);
    IO_InputTextStream text;
    text.Open(&in, encoding);
    std::wstring chars;
    try {
        while (chars.size() < kMaxRoundTripChars)
            chars.push_back(text.ReadChar());
    } catch (const IO_Exception&) {
    }
    // An overlong UTF-8 form of CR decodes as CR, which is written as a line end: compare up to it.
    chars.resize(std::min(chars.size(), chars.find(IO_CHAR_CR)));

    IO_OutputBuffer written;
    IO_OutputDataStream out;
    out.Open(&written);
    IO_OutputTextStream writer;
    check(writer.Open(&out, encoding));
    writer.WriteChars(chars.data(), static_cast<int>(chars.size()));

    IO_InputBuffer again;
    again.Open(written.GetBase(), written.GetOutputSize());
    again.Seek(static_cast<int>(markLength(encoding)), IO_SEEK_SET);
    IO_InputDataStream back;
    back.Open(&again);
    IO_InputTextStream reader;
    check(reader.Open(&back, encoding));
    for (const wchar_t c : chars)
        check(reader.ReadChar() == c);
    check(again.GetPosition() == again.GetInputSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    for (const bool ring : {false, true}) {
        for (int encoding = IO_ENCODING_ASCII; encoding <= IO_ENCODING_UTF8; ++encoding)
            readStrings(data, size, ring, encoding);
        for (int encoding = IO_ENCODING_ASCII; encoding <= IO_ENCODING_DETECT; ++encoding) {
            readText(data, size, ring, encoding, false);
            readText(data, size, ring, encoding, true);
        }
        readMixed(data, size, ring);
    }
    roundTripString(data, size);
    for (int encoding = IO_ENCODING_ASCII; encoding <= IO_ENCODING_UTF8; ++encoding)
        roundTripText(data, size, encoding);
    return 0;
}
