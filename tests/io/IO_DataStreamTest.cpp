/*
 * Checks the typed and string layers that sit on top of the byte streams. Reader feeds fixed bytes
 * to an input data stream and Writer collects what an output data stream produces, so each test
 * compares exact bytes, values and stream positions. Unlike the byte streams, which report trouble
 * through results, the typed calls throw, and thrownCode turns the exception into a code to
 * compare. Tables of cases cover the four string encodings, and a ring shared by both directions
 * covers the round trip.
 */
#include "IoTestSupport.h"

#include "io/IO_CharDecoder.h"
#include "io/IO_CharEncoder.h"
#include "io/IO_CircularBuffer.h"
#include "io/IO_Encoding.h"
#include "io/IO_InputBuffer.h"
#include "io/IO_InputDataStream.h"
#include "io/IO_OutputBuffer.h"
#include "io/IO_OutputDataStream.h"

#include <array>
#include <climits>

namespace {

// A data stream over a copy of some bytes in memory.
class Reader {
public:
    // The input buffer refers to the block it is given instead of copying it, so the bytes are
    // kept as a member that lives as long as the Reader.
    explicit Reader(Bytes bytes) : bytes_(std::move(bytes))
    {
        buffer.Open(bytes_.data(), static_cast<int>(bytes_.size()));
        in.Open(&buffer);
    }

    IO_InputBuffer buffer;
    IO_InputDataStream in;

private:
    Bytes bytes_;
};

// A data stream into a growable memory buffer.
class Writer {
public:
    Writer() { out.Open(&buffer); }
    Bytes bytes() { return validBytes(buffer, buffer.GetOutputSize()); }

    IO_OutputBuffer buffer;
    IO_OutputDataStream out;
};

// ReadString returns its whole decoding storage, unused tail included, so expected texts must be
// filled with NULs to the same length. A length below the text size would cut the text.
std::wstring withPadding(std::wstring text, size_t length)
{
    text.resize(length, L'\0');
    return text;
}

TEST(IO_InputDataStream, TypedReadsAreBigEndian)
{
    EXPECT_EQ(Reader({0xFF, 0xFE}).in.ReadShort(), -2);
    EXPECT_EQ(Reader({0x7F, 0xFF}).in.ReadShort(), 32767);
    EXPECT_EQ(Reader({0x53, 0x50, 0x58, 0x33}).in.ReadInt(), 1397774387);
    EXPECT_EQ(Reader({0x80, 0x00, 0x00, 0x00}).in.ReadInt(), INT_MIN);
    EXPECT_EQ(Reader({0xFF, 0xFF, 0xFF, 0xFF}).in.ReadInt(), -1);
    // The low half must join as unsigned: 0x1FFFFFFFF is 8589934591, while a sign-extended low
    // half of -1 would give 4294967295.
    EXPECT_EQ(Reader({0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}).in.ReadInt64(), 8589934591LL);
    EXPECT_EQ(Reader({0x80, 0, 0, 0, 0, 0, 0, 0}).in.ReadInt64(), LLONG_MIN);
    EXPECT_EQ(Reader(Bytes(8, 0xFF)).in.ReadInt64(), -1);
    // The end of input is thrown, so 255 is returned as a plain value and needs no -1 beside it.
    EXPECT_EQ(Reader({0xFF}).in.ReadByte(), 255);
}

TEST(IO_InputDataStream, ShortInputThrowsEndOfInputAfterConsumingWhatWasThere)
{
    Reader one({0x12});
    EXPECT_EQ(thrownCode([&] { one.in.ReadShort(); }), IO_Exception::END_OF_INPUT);
    // The one byte present is gone after the failure; a caller that wants to retry has to seek
    // back itself.
    EXPECT_EQ(one.buffer.GetPosition(), 1);

    Reader three({1, 2, 3});
    EXPECT_EQ(thrownCode([&] { three.in.ReadInt(); }), IO_Exception::END_OF_INPUT);
    Reader seven(Bytes(7, 1));
    EXPECT_EQ(thrownCode([&] { seven.in.ReadInt64(); }), IO_Exception::END_OF_INPUT);
    Reader none({});
    EXPECT_EQ(thrownCode([&] { none.in.ReadByte(); }), IO_Exception::END_OF_INPUT);
}

TEST(IO_InputDataStream, ReadFullWantsExactlyTheCount)
{
    Reader reader({1, 2, 3, 4});
    std::array<uint8_t, 8> buf {};
    EXPECT_EQ(reader.in.ReadFull(buf.data(), 3), 3);
    EXPECT_EQ(buf[2], 3);
    EXPECT_EQ(reader.in.ReadFull(buf.data(), 0), 0);
    // A negative count fails before anything is read, so the position stays at 3.
    EXPECT_EQ(thrownCode([&] { reader.in.ReadFull(buf.data(), -1); }), IO_Exception::END_OF_INPUT);
    EXPECT_EQ(reader.buffer.GetPosition(), 3);
    // Two bytes are wanted and one is left: it is consumed before the throw, which moves the
    // position from 3 to 4.
    EXPECT_EQ(thrownCode([&] { reader.in.ReadFull(buf.data(), 2); }), IO_Exception::END_OF_INPUT);
    EXPECT_EQ(reader.buffer.GetPosition(), 4);
}

TEST(IO_InputDataStream, ReadFullOfNothingSucceedsOnAnEmptyRing)
{
    IO_CircularBuffer ring;
    ASSERT_TRUE(ring.Open(4));
    IO_InputDataStream in;
    ASSERT_TRUE(in.Open(&ring));
    std::array<uint8_t, 1> buf {};
    // A count of zero is complete at once, even though the ring has nothing to give; only a count
    // of one meets the end.
    EXPECT_EQ(in.ReadFull(buf.data(), 0), 0);
    EXPECT_EQ(thrownCode([&] { in.ReadFull(buf.data(), 1); }), IO_Exception::END_OF_INPUT);
}

TEST(IO_InputDataStream, ForwardsToTheSourceOrGivesMinusOne)
{
    IO_InputDataStream in;
    std::array<uint8_t, 2> buf {};
    EXPECT_EQ(in.Read(), -1);
    EXPECT_EQ(in.Read(buf.data(), 2), -1);
    EXPECT_EQ(in.Seek(0, IO_SEEK_SET), -1);
    EXPECT_EQ(in.GetPosition(), -1);
    EXPECT_EQ(in.GetInputSize(), -1);
    // Without a source the untyped calls give -1, and a typed read treats that the same as the end
    // of input.
    EXPECT_EQ(thrownCode([&] { in.ReadByte(); }), IO_Exception::END_OF_INPUT);
    EXPECT_FALSE(in.Open(nullptr));

    Reader reader({5, 6, 7});
    // A refused Open leaves the earlier source attached, so the size of three is still reported.
    EXPECT_FALSE(reader.in.Open(nullptr));
    EXPECT_EQ(reader.in.GetInputSize(), 3);
    EXPECT_EQ(reader.in.PeekRead(), 5);
    EXPECT_EQ(reader.in.PeekRead(buf.data(), 2), 2);
    // The result is the source's own answer, here the new position of the input buffer; a ring
    // would give 0.
    EXPECT_EQ(reader.in.Skip(1), 1);
    EXPECT_EQ(reader.in.Read(), 6);
    EXPECT_EQ(reader.in.Seek(0, IO_SEEK_SET), 0);
    reader.in.Close();
    EXPECT_EQ(reader.in.Read(), -1);
}

TEST(IO_OutputDataStream, TypedWritesAreBigEndian)
{
    Writer w;
    w.out.WriteInt(1);
    w.out.WriteShort(-2);
    w.out.WriteByte(static_cast<char>(0xAB));
    w.out.WriteInt64(8589934591LL);
    // From left to right: the int 1, the short -2 as FF FE, the byte AB, then the eight bytes of
    // 0x1FFFFFFFF. Nothing separates or aligns them.
    EXPECT_EQ(w.bytes(), (Bytes {0, 0, 0, 1, 0xFF, 0xFE, 0xAB, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(IO_OutputDataStream, RefusedByteThrowsAfterTheBytesBeforeIt)
{
    // A byte write counts as done only when the sink answers 1. The sink takes two bytes and then
    // gives one of these results, and even the positive 2 must be treated as a refusal.
    for (const int refusal : {0, -1, 2}) {
        LimitedSink sink(2, refusal);
        IO_OutputDataStream out;
        out.Open(&sink);
        EXPECT_EQ(thrownCode([&] { out.WriteInt(0x01020304); }), IO_Exception::WRITE_REFUSED) << refusal;
        // The int is sent high byte first and stops at the refusal, so 01 and 02 are already out
        // and are not taken back.
        EXPECT_EQ(sink.bytes, (Bytes {1, 2}));
        EXPECT_EQ(thrownCode([&] { out.WriteByte('x'); }), IO_Exception::WRITE_REFUSED);
        const std::array<uint8_t, 3> block {7, 8, 9};
        EXPECT_EQ(thrownCode([&] { out.WriteFull(block.data(), 3); }), IO_Exception::WRITE_REFUSED);
    }
}

TEST(IO_OutputDataStream, WithoutASinkTypedWritesDoNothingButWriteFullFails)
{
    IO_OutputDataStream out;
    EXPECT_FALSE(out.Open(nullptr));
    // With no sink the typed writes return without throwing, so a caller gets no sign that the
    // data went nowhere. WriteFull below is the call that reports it.
    out.WriteByte('a');
    out.WriteShort(1);
    out.WriteInt(1);
    out.WriteInt64(1);
    EXPECT_EQ(out.Write('a'), -1);
    EXPECT_EQ(out.GetOutputSize(), -1);
    const std::array<uint8_t, 3> block {1, 2, 3};
    EXPECT_EQ(out.Write(block.data(), 3), -1);
    EXPECT_EQ(thrownCode([&] { out.WriteFull(block.data(), 3); }), IO_Exception::WRITE_REFUSED);
    EXPECT_EQ(thrownCode([&] { out.WriteFull(block.data(), -1); }), IO_Exception::WRITE_REFUSED);
    // The zero count is accepted before the missing sink matters, while -1 above is refused.
    EXPECT_EQ(out.WriteFull(block.data(), 0), 0);
}

TEST(IO_OutputDataStream, WriteFullOfNothingSucceedsOnAFullRing)
{
    IO_CircularBuffer ring;
    ASSERT_TRUE(ring.Open(1));
    IO_OutputDataStream out;
    out.Open(&ring);
    out.WriteByte('z');
    const std::array<uint8_t, 1> block {1};
    // A full ring answers -1 even to a block of no bytes, so WriteFull must not take that answer
    // for a refusal when the count is zero.
    EXPECT_EQ(out.WriteFull(block.data(), 0), 0);
    EXPECT_EQ(thrownCode([&] { out.WriteFull(block.data(), 1); }), IO_Exception::WRITE_REFUSED);
}

// One text, the encoding it is written in and the exact bytes expected, with any length prefix
// included.
struct WriteCase {
    std::wstring text;
    int encoding;
    Bytes bytes;
};

TEST(IO_OutputDataStream, WriteStringInEachEncoding)
{
    // The UTF-8 form starts with a big-endian two-byte count of encoded bytes, not characters:
    // U+00E9 and U+07FF take two bytes each, so the prefix is 4. NUL becomes C0 80, and U+1F600 is
    // reduced to its low 16 bits, F600, giving EF 98 80. The other encodings write neither prefix
    // nor terminator. ASCII keeps the low byte, so U+0141 becomes 41, and IO_ENCODING_UNICODE puts
    // the low byte first.
    const WriteCase cases[] = {
        {L"A", IO_ENCODING_UTF8, {0x00, 0x01, 0x41}},
        {std::wstring(1, L'\0'), IO_ENCODING_UTF8, {0x00, 0x02, 0xC0, 0x80}},
        {L"\u00e9\u07ff", IO_ENCODING_UTF8, {0x00, 0x04, 0xC3, 0xA9, 0xDF, 0xBF}},
        {L"\u0800\u20ac\uffff", IO_ENCODING_UTF8, {0x00, 0x09, 0xE0, 0xA0, 0x80, 0xE2, 0x82, 0xAC, 0xEF, 0xBF, 0xBF}},
        {L"\U0001F600", IO_ENCODING_UTF8, {0x00, 0x03, 0xEF, 0x98, 0x80}},
        {L"", IO_ENCODING_UTF8, {0x00, 0x00}},
        {L"a\n\u0141", IO_ENCODING_ASCII, {0x61, 0x0A, 0x41}},
        {L"A\u20ac", IO_ENCODING_UNICODE, {0x41, 0x00, 0xAC, 0x20}},
        {L"A\u20ac", IO_ENCODING_BIG_ENDIAN_UNICODE, {0x00, 0x41, 0x20, 0xAC}},
    };
    for (const WriteCase& c : cases) {
        Writer w;
        w.out.WriteString(c.text, c.encoding);
        EXPECT_EQ(w.bytes(), c.bytes) << "encoding " << c.encoding;
    }
}

TEST(IO_OutputDataStream, OversizeModifiedUTF8ThrowsBeforeWritingAnything)
{
    // The two-byte prefix can count up to 65535 bytes. Both texts hit that limit exactly, the
    // second because 21845 characters of three bytes each make 65535.
    const std::wstring longest[] = {std::wstring(65535, L'a'), std::wstring(21845, L'\u20ac')};
    for (const std::wstring& text : longest) {
        Writer w;
        w.out.WriteString(text, IO_ENCODING_UTF8);
        EXPECT_EQ(w.buffer.GetOutputSize(), 2 + 65535);
    }
    // Each text is over the limit once encoded: 65536 bytes, 21846 * 3 = 65538, and 32768 NULs of
    // two bytes each = 65536. The last two have far fewer characters than the limit, so counting
    // characters would let them through.
    const std::wstring oversize[] = {std::wstring(65536, L'a'), std::wstring(21846, L'\u20ac'),
                                     std::wstring(32768, L'\0')};
    for (const std::wstring& text : oversize) {
        Writer w;
        EXPECT_EQ(thrownCode([&] { w.out.WriteString(text, IO_ENCODING_UTF8); }), IO_Exception::BAD_UTF8);
        // The encoded length is known before the prefix goes out, so the refused string leaves no
        // partial record in the sink.
        EXPECT_EQ(w.buffer.GetOutputSize(), 0);
    }
}

TEST(IO_DataStreams, EncodingNumbersOutsideOneToFourThrow)
{
    Reader reader({0x61, 0x0A});
    Writer w;
    for (const int encoding : {0, 5, 7, -1}) {
        EXPECT_EQ(thrownCode([&] { reader.in.ReadString(encoding); }), IO_Exception::BAD_ENCODING);
        EXPECT_EQ(thrownCode([&] { w.out.WriteString(L"a", encoding); }), IO_Exception::BAD_ENCODING);
    }
    // The encoding is checked before the stream is touched, so a bad number costs no input and
    // produces no output.
    EXPECT_EQ(reader.buffer.GetPosition(), 0);
    EXPECT_EQ(w.buffer.GetOutputSize(), 0);
}

TEST(IO_DataStreams, WholeStringCodersRefuseANullStream)
{
    std::wstring text;
    // These static coders report a null stream with false instead of an exception.
    EXPECT_FALSE(IO_CharDecoder::ReadASCII(nullptr, text));
    EXPECT_FALSE(IO_CharDecoder::ReadUNICODE(nullptr, text));
    EXPECT_FALSE(IO_CharDecoder::ReadBigEndianUNICODE(nullptr, text));
    EXPECT_FALSE(IO_CharDecoder::ReadUTF8(nullptr, text));
    EXPECT_FALSE(IO_CharEncoder::WriteASCII(nullptr, text));
    EXPECT_FALSE(IO_CharEncoder::WriteUNICODE(nullptr, text));
    EXPECT_FALSE(IO_CharEncoder::WriteBigEndianUNICODE(nullptr, text));
    EXPECT_FALSE(IO_CharEncoder::WriteUTF8(nullptr, text));
}

struct ReadCase {
    Bytes bytes;
    int encoding;
    std::wstring text;     // the whole returned string, padding included
    int position;          // where the stream is afterwards
};

TEST(IO_InputDataStream, ReadStringInEachEncoding)
{
    const std::wstring nul(1, L'\0');
    // Forty characters do not fit the first 32 places of a terminated string, so this input makes
    // the storage double and the result is 64 long.
    Bytes fortyAndLF(40, 'x');
    fortyAndLF.push_back(0x0A);
    // A UTF-8 result is as long as its byte count: 00 02 C3 A9 gives one character and one NUL. A
    // raw 00 in the body is an ordinary character there. The other encodings end at LF or NUL,
    // which is consumed but not returned. CR is returned and the character after it is swallowed:
    // LF or NUL there ends the string, while another one, such as 58, is dropped and reading goes
    // on, so 61 0D 58 62 0A gives "a\rb".
    const ReadCase cases[] = {
        {{0x00, 0x02, 0xC3, 0xA9}, IO_ENCODING_UTF8, L"\u00e9" + nul, 4},
        {{0x00, 0x04, 0x41, 0xC0, 0x80, 0x42}, IO_ENCODING_UTF8, L"A" + nul + L"B" + nul, 6},
        {{0x00, 0x03, 0x61, 0x00, 0x62, 0x63}, IO_ENCODING_UTF8, L"a" + nul + L"b", 5},
        {{0x00, 0x03, 0xE2, 0x82, 0xAC}, IO_ENCODING_UTF8, L"\u20ac" + nul + nul, 5},
        {{0x00, 0x00, 0x61}, IO_ENCODING_UTF8, L"", 2},
        {{0x61, 0x62, 0x0A, 0x63}, IO_ENCODING_ASCII, withPadding(L"ab", 32), 3},
        {{0x61, 0x00, 0x62}, IO_ENCODING_ASCII, withPadding(L"a", 32), 2},
        {fortyAndLF, IO_ENCODING_ASCII, withPadding(std::wstring(40, L'x'), 64), 41},
        {{0x61, 0x0D, 0x0A, 0x62, 0x0A}, IO_ENCODING_ASCII, withPadding(L"a\r", 32), 3},
        {{0x61, 0x0D, 0x00, 0x62}, IO_ENCODING_ASCII, withPadding(L"a\r", 32), 3},
        {{0x61, 0x0D, 0x58, 0x62, 0x0A}, IO_ENCODING_ASCII, withPadding(L"a\rb", 32), 5},
        {{0xE9, 0x0A}, IO_ENCODING_ASCII, withPadding(L"\u00e9", 32), 2},
        {{0x41, 0x00, 0xFF, 0xFF, 0x0A, 0x00}, IO_ENCODING_UNICODE, withPadding(L"A\uffff", 32), 6},
        {{0x0D, 0x00, 0x0A, 0x00, 0x42, 0x00, 0x00, 0x00}, IO_ENCODING_UNICODE, withPadding(L"\r", 32), 4},
        {{0x0D, 0x00, 0x58, 0x00, 0x42, 0x00, 0x00, 0x00}, IO_ENCODING_UNICODE, withPadding(L"\rB", 32), 8},
        {{0x00, 0x41, 0xFF, 0xFE, 0x00, 0x00}, IO_ENCODING_BIG_ENDIAN_UNICODE, withPadding(L"A\ufffe", 32), 6},
        {{0x00, 0x0D, 0x00, 0x0A, 0x00, 0x0A}, IO_ENCODING_BIG_ENDIAN_UNICODE, withPadding(L"\r", 32), 4},
    };
    for (const ReadCase& c : cases) {
        Reader reader(c.bytes);
        EXPECT_EQ(reader.in.ReadString(c.encoding), c.text) << "encoding " << c.encoding;
        EXPECT_EQ(reader.buffer.GetPosition(), c.position) << "encoding " << c.encoding;
    }
}

TEST(IO_InputDataStream, ACrLfLineEndEndsATerminatedStringAndTheNextStartsAfterIt)
{
    // The first string takes four bytes, with CR kept and LF swallowed, so the second starts at
    // 'c'. If LF were left behind, the second call would return an empty text.
    Reader reader({'a', 'b', 0x0D, 0x0A, 'c', 'd', 0x0A});
    EXPECT_EQ(reader.in.ReadString(IO_ENCODING_ASCII), withPadding(L"ab\r", 32));
    EXPECT_EQ(reader.in.ReadString(IO_ENCODING_ASCII), withPadding(L"cd", 32));
    EXPECT_EQ(reader.buffer.GetPosition(), 7);
}

// An input that ReadString must reject, with the exception code that tells malformed text from
// missing text.
struct FailCase {
    Bytes bytes;
    int encoding;
    int code;
};

TEST(IO_InputDataStream, ReadStringFailures)
{
    // BAD_UTF8 is for bytes that are all present but malformed: a lone continuation byte, a
    // four-byte lead, or a sequence cut off by the byte count. END_OF_INPUT is for a stream that
    // stops early: a count of 5 with one byte behind it, half a two-byte character, or no
    // terminator. A final CR belongs there too, because the character after it must be read before
    // the string can end.
    const FailCase cases[] = {
        {{0x00, 0x01, 0xC3}, IO_ENCODING_UTF8, IO_Exception::BAD_UTF8},
        {{0x00, 0x02, 0xC3, 0x41}, IO_ENCODING_UTF8, IO_Exception::BAD_UTF8},
        {{0x00, 0x01, 0x80}, IO_ENCODING_UTF8, IO_Exception::BAD_UTF8},
        {{0x00, 0x01, 0xBF}, IO_ENCODING_UTF8, IO_Exception::BAD_UTF8},
        {{0x00, 0x04, 0xF0, 0x9F, 0x98, 0x80}, IO_ENCODING_UTF8, IO_Exception::BAD_UTF8},
        {{0x00, 0x02, 0xE2, 0x82}, IO_ENCODING_UTF8, IO_Exception::BAD_UTF8},
        {{0x00, 0x03, 0xE2, 0x41, 0x82}, IO_ENCODING_UTF8, IO_Exception::BAD_UTF8},
        {{0x00, 0x03, 0xE2, 0x82, 0xC0}, IO_ENCODING_UTF8, IO_Exception::BAD_UTF8},
        {{0x00, 0x05, 0x61}, IO_ENCODING_UTF8, IO_Exception::END_OF_INPUT},
        {{0x00}, IO_ENCODING_UTF8, IO_Exception::END_OF_INPUT},
        {{0x61, 0x62}, IO_ENCODING_ASCII, IO_Exception::END_OF_INPUT},
        {{0x61, 0x0D}, IO_ENCODING_ASCII, IO_Exception::END_OF_INPUT},
        {{0x41, 0x00, 0x42}, IO_ENCODING_UNICODE, IO_Exception::END_OF_INPUT},
        {{0x00, 0x41}, IO_ENCODING_BIG_ENDIAN_UNICODE, IO_Exception::END_OF_INPUT},
    };
    for (const FailCase& c : cases) {
        Reader reader(c.bytes);
        EXPECT_EQ(thrownCode([&] { reader.in.ReadString(c.encoding); }), c.code)
            << "encoding " << c.encoding << ", " << c.bytes.size() << " bytes";
    }
}

TEST(IO_DataStreams, StringsRoundTripThroughARingBuffer)
{
    IO_CircularBuffer ring;
    ASSERT_TRUE(ring.Open(64));
    IO_OutputDataStream out;
    IO_InputDataStream in;
    out.Open(&ring);
    in.Open(&ring);
    // The NUL is added as a separate character because a literal would end at it. The text has
    // four characters and encodes to 1 + 2 + 2 + 3 = 8 bytes.
    const std::wstring text = std::wstring(L"n\u00e9") + L'\0' + L"\u20ac";
    // A round moves 2 + 10 + 4 + 2 = 18 bytes, and the ring must be empty again before the next
    // one starts.
    for (int round = 0; round < 3; ++round) {
        out.WriteString(L"", IO_ENCODING_UTF8);
        out.WriteString(text, IO_ENCODING_UTF8);
        out.WriteString(L"ab", IO_ENCODING_BIG_ENDIAN_UNICODE);
        // The big-endian writer adds no terminator, so this zero short supplies the NUL character
        // that the reader stops at.
        out.WriteShort(0);
        EXPECT_EQ(in.ReadString(IO_ENCODING_UTF8), L"");
        const std::wstring back = in.ReadString(IO_ENCODING_UTF8);
        // The result is padded to the eight encoded bytes, so only its first four characters are
        // compared.
        EXPECT_EQ(back.substr(0, text.size()), text);
        EXPECT_EQ(in.ReadString(IO_ENCODING_BIG_ENDIAN_UNICODE), withPadding(L"ab", 32));
        EXPECT_EQ(ring.GetInputSize(), 0);
    }
}

} // namespace
