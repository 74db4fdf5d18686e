/*
 * Fixes how characters turn into bytes and back in ASCII, the two 16-bit byte orders and UTF-8.
 * Reading runs from a byte source through IO_InputDataStream to IO_InputTextStream, and writing
 * runs through the matching output chain, so the streams are opened from the byte end upwards.
 * Opening the text stream deals with the byte order mark; after that, line ends become LF on input
 * and CR LF on output. A failed Open answers false, while a failed character read or write throws
 * an IO_Exception whose code tells the cause.
 */
#include "IoTestSupport.h"

#include "io/IO_CharDecoder.h"
#include "io/IO_CharEncoder.h"
#include "io/IO_CircularBuffer.h"
#include "io/IO_Encoding.h"
#include "io/IO_InputBuffer.h"
#include "io/IO_InputDataStream.h"
#include "io/IO_InputTextStream.h"
#include "io/IO_OutputBuffer.h"
#include "io/IO_OutputDataStream.h"
#include "io/IO_OutputTextStream.h"

#include <array>

namespace {

// A text stream over a copy of some bytes in memory, not yet opened.
class TextReader {
public:
    explicit TextReader(Bytes bytes) : bytes_(std::move(bytes))
    {
        // Opens on the member, because the parameter has already been moved from.
        buffer.Open(bytes_.data(), static_cast<int>(bytes_.size()));
        data.Open(&buffer);
    }
    bool open(int encoding) { return text.Open(&data, encoding); }

    IO_InputBuffer buffer;
    IO_InputDataStream data;
    IO_InputTextStream text;

private:
    // Declared after the streams and so constructed after them, which is why they are opened in
    // the constructor's body, when these bytes exist, and not in an initializer.
    Bytes bytes_;
};

// A text stream into a growable memory buffer, not yet opened.
class TextWriter {
public:
    TextWriter() { data.Open(&buffer); }
    bool open(int encoding) { return text.Open(&data, encoding); }
    // The size counts everything written so far, including the mark that Open puts out.
    Bytes bytes() { return validBytes(buffer, buffer.GetOutputSize()); }

    IO_OutputBuffer buffer;
    IO_OutputDataStream data;
    IO_OutputTextStream text;
};

struct DetectCase {
    Bytes bytes;
    int encoding;
    std::wstring chars;    // what follows the mark
};

TEST(IO_InputTextStream, DetectsTheEncodingFromTheByteOrderMark)
{
    // Bytes that only begin like a mark are text. EF 41 42 opens as ASCII and still gives all
    // three characters, so detection must leave in place whatever it looked at. A single byte is
    // too short for a mark and also counts as ASCII.
    const DetectCase cases[] = {
        {{0xFF, 0xFE, 0x41, 0x00, 0x0D, 0x00, 0x0A, 0x00}, IO_ENCODING_UNICODE, L"A\n"},
        {{0xFE, 0xFF, 0x00, 0x41, 0x20, 0xAC}, IO_ENCODING_BIG_ENDIAN_UNICODE, L"A\u20ac"},
        {{0xEF, 0xBB, 0xBF, 0x61}, IO_ENCODING_UTF8, L"a"},
        {{0x61}, IO_ENCODING_ASCII, L"a"},
        {{0x41, 0x42}, IO_ENCODING_ASCII, L"AB"},
        {{0xEF, 0x41, 0x42}, IO_ENCODING_ASCII, L"\u00efAB"},
        {{0xFF, 0x41}, IO_ENCODING_ASCII, L"\u00ffA"},
    };
    for (const DetectCase& c : cases) {
        TextReader reader(c.bytes);
        ASSERT_TRUE(reader.open(IO_ENCODING_DETECT));
        EXPECT_EQ(reader.text.GetEncode(), c.encoding);
        std::wstring chars(c.chars.size(), L'?');
        EXPECT_EQ(reader.text.ReadChars(chars.data(), static_cast<int>(chars.size())), static_cast<int>(chars.size()));
        EXPECT_EQ(chars, c.chars) << "encoding " << c.encoding;
        // One more read must find the end, which shows that the expected characters used up all
        // the bytes, including both halves of a CR LF pair.
        EXPECT_EQ(thrownCode([&] { reader.text.ReadChar(); }), IO_Exception::END_OF_INPUT);
    }
}

TEST(IO_InputTextStream, BrokenUTF8MarkFailsTheOpenWithoutThrowing)
{
    TextReader broken({0xEF, 0xBB, 0x00, 0x61});
    EXPECT_FALSE(broken.open(IO_ENCODING_DETECT));
    // EF BB settles on UTF-8, and from there the bytes are consumed. The third byte is 00 instead
    // of BF, so Open fails with three bytes gone, unlike EF 41, where nothing is lost.
    EXPECT_EQ(broken.buffer.GetPosition(), 3);
    EXPECT_EQ(broken.text.GetEncode(), IO_ENCODING_DETECT);

    // The mark's first two bytes are all there is: the third read finds the end.
    TextReader cut({0xEF, 0xBB});
    EXPECT_FALSE(cut.open(IO_ENCODING_DETECT));
    EXPECT_EQ(cut.buffer.GetPosition(), 2);
}

TEST(IO_InputTextStream, DetectionTakesAStreamOfUnknownSizeAsASCIIAndReadsNothing)
{
    SequenceStream source({0xFF, 0xFE, 0x41, 0x00});
    IO_InputDataStream data;
    data.Open(&source);
    IO_InputTextStream text;
    ASSERT_TRUE(text.Open(&data, IO_ENCODING_DETECT));
    // The source gives its size as -1 and its peeks consume, so looking for a mark would lose
    // bytes. FF FE is therefore not recognised, and FF comes out as the character U+00FF.
    EXPECT_EQ(text.GetEncode(), IO_ENCODING_ASCII);
    EXPECT_EQ(source.consumed(), 0u);
    EXPECT_EQ(text.ReadChar(), L'\u00ff');
}

TEST(IO_InputTextStream, DetectionOverARingBufferKeepsEveryByte)
{
    struct Case {
        std::string bytes;
        std::wstring chars;   // every character read after detection
    };
    // In the second case the byte after CR is not LF and must stay in the ring for the next read.
    // In the third, CR and LF are taken together, so four bytes give three characters.
    const Case cases[] = {
        {"ab\n", L"ab\n"},
        {"a\rb", L"a\nb"},
        {"a\r\nb", L"a\nb"},
    };
    for (const Case& c : cases) {
        IO_CircularBuffer ring;
        ASSERT_TRUE(ring.Open(16));
        ring.Write(c.bytes.data(), static_cast<int>(c.bytes.size()));
        IO_InputDataStream data;
        data.Open(&ring);
        IO_InputTextStream text;
        ASSERT_TRUE(text.Open(&data, IO_ENCODING_DETECT));
        EXPECT_EQ(text.GetEncode(), IO_ENCODING_ASCII);
        std::wstring got;
        // Reads exactly the expected number of characters. The ring must then be empty, so a byte
        // lost, repeated or left behind by a peek shows up here.
        for (std::size_t i = 0; i < c.chars.size(); ++i)
            got += text.ReadChar();
        EXPECT_EQ(got, c.chars) << c.bytes;
        EXPECT_EQ(ring.GetInputSize(), 0) << c.bytes;
    }
    IO_CircularBuffer ring;
    ASSERT_TRUE(ring.Open(8));
    ring.Write("ab\n", 3);
    IO_InputDataStream data;
    data.Open(&ring);
    IO_InputTextStream text;
    ASSERT_TRUE(text.Open(&data, IO_ENCODING_DETECT));
    EXPECT_EQ(text.ReadLine(), L"ab");
}

TEST(IO_InputTextStream, OpenStoresAGivenEncodingUnchecked)
{
    TextReader reader({0xFF, 0xFE, 0x41});
    IO_InputTextStream other;
    EXPECT_FALSE(other.Open(nullptr, IO_ENCODING_ASCII));
    // With a given encoding no mark is looked for, so FF is an ordinary character.
    ASSERT_TRUE(reader.open(IO_ENCODING_ASCII));
    EXPECT_EQ(reader.text.ReadChar(), L'\u00ff');
    // No encoding has the number 9, yet Open succeeds and GetEncode repeats it. The error appears
    // only at the first character read.
    ASSERT_TRUE(reader.open(9));
    EXPECT_EQ(reader.text.GetEncode(), 9);
    EXPECT_EQ(thrownCode([&] { reader.text.ReadChar(); }), IO_Exception::BAD_ENCODING);
}

// The encoding is passed to open and not detected, so the bytes carry no mark.
struct CharCase {
    Bytes bytes;
    int encoding;
    std::wstring chars;
};

TEST(IO_InputTextStream, ReadsCharactersAndTurnsLineEndsIntoLF)
{
    // LF after CR is matched as a whole character, not as a byte. 0D 00 0A 01 holds CR and U+010A,
    // so the second unit must survive the look ahead although its first byte is 0A. A CR that ends
    // the input is still a line end, and the search for an LF behind it must not fail. C0 80 is
    // the two-byte form of NUL.
    const CharCase cases[] = {
        {{0x61, 0x0D, 0x62}, IO_ENCODING_ASCII, L"a\nb"},
        {{0x61, 0x0D, 0x0A, 0x62}, IO_ENCODING_ASCII, L"a\nb"},
        {{0x0A, 0x0D}, IO_ENCODING_ASCII, L"\n\n"},
        {{0x0D, 0x00, 0x0A, 0x00, 0x41, 0x00}, IO_ENCODING_UNICODE, L"\nA"},
        {{0x0D, 0x00, 0x0A, 0x01}, IO_ENCODING_UNICODE, L"\n\u010a"},
        {{0x00, 0x0D, 0x00, 0x0A, 0xFF, 0xFF}, IO_ENCODING_BIG_ENDIAN_UNICODE, L"\n\uffff"},
        {{0x00, 0x0D, 0x0A, 0x00}, IO_ENCODING_BIG_ENDIAN_UNICODE, L"\n\u0a00"},
        {{0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0x0D, 0x0A, 0x7F}, IO_ENCODING_UTF8, L"\u00e9\u20ac\n\u007f"},
        {{0xC0, 0x80, 0x0D, 0x61}, IO_ENCODING_UTF8, std::wstring(1, L'\0') + L"\na"},
    };
    for (const CharCase& c : cases) {
        TextReader reader(c.bytes);
        ASSERT_TRUE(reader.open(c.encoding));
        std::wstring chars;
        for (size_t i = 0; i < c.chars.size(); ++i)
            chars.push_back(reader.text.ReadChar());
        EXPECT_EQ(chars, c.chars) << "encoding " << c.encoding;
        EXPECT_EQ(reader.buffer.GetPosition(), reader.buffer.GetInputSize()) << "encoding " << c.encoding;
    }
}

struct BadCharCase {
    Bytes bytes;
    int position;          // bytes consumed by the failed read
};

TEST(IO_InputTextStream, MalformedUTF8FailsAfterConsumingItsBytes)
{
    // The first byte decides how many bytes are read before the rest are checked. E2 41 82
    // therefore consumes three although 41 is already wrong, while a stray 80 or the four-byte
    // lead F0 is refused after one.
    const BadCharCase cases[] = {
        {{0xC3, 0x41}, 2},
        {{0x80}, 1},
        {{0xBF, 0x41}, 1},
        {{0xF0, 0x9F, 0x98, 0x80}, 1},
        {{0xE2, 0x41, 0x82}, 3},
        {{0xE2, 0x82, 0x41}, 3},
    };
    for (const BadCharCase& c : cases) {
        TextReader reader(c.bytes);
        ASSERT_TRUE(reader.open(IO_ENCODING_UTF8));
        EXPECT_EQ(thrownCode([&] { reader.text.ReadChar(); }), IO_Exception::BAD_ENCODING);
        EXPECT_EQ(reader.buffer.GetPosition(), c.position);
    }
    // A sequence cut short by the end of the input is reported as the end, not as a bad encoding.
    TextReader cut({0xE2, 0x82});
    ASSERT_TRUE(cut.open(IO_ENCODING_UTF8));
    EXPECT_EQ(thrownCode([&] { cut.text.ReadChar(); }), IO_Exception::END_OF_INPUT);
}

TEST(IO_InputTextStream, ReadLineDropsTheLineEnd)
{
    TextReader reader({'a', 'b', 0x0D, 0x0A, 'c', 0x0A, 'd'});
    ASSERT_TRUE(reader.open(IO_ENCODING_ASCII));
    EXPECT_EQ(reader.text.ReadLine(), L"ab");
    EXPECT_EQ(reader.text.ReadLine(), L"c");
    // The last line has no line end, so ReadLine meets the end of the input and throws instead of
    // returning the "d" it has read.
    EXPECT_EQ(thrownCode([&] { reader.text.ReadLine(); }), IO_Exception::END_OF_INPUT);
}

TEST(IO_InputTextStream, TypedReadsWorkOnTheSameBytes)
{
    TextReader reader({0xFE, 0xFF, 0x00, 0x41, 0x12, 0x34, 0x00, 0x42});
    ASSERT_TRUE(reader.open(IO_ENCODING_DETECT));
    EXPECT_EQ(reader.text.ReadChar(), L'A');
    EXPECT_EQ(reader.text.ReadShort(), 0x1234);
    // Positions count from the first byte of the source, mark included: 2 for the mark, 2 for 'A'
    // and 2 for the short make 6.
    EXPECT_EQ(reader.text.GetPosition(), 6);
    EXPECT_EQ(reader.text.GetInputSize(), 8);
    EXPECT_EQ(reader.text.ReadChar(), L'B');
}

TEST(IO_InputTextStream, ClosedStreamFailsCharacterReads)
{
    IO_InputTextStream closed;
    EXPECT_EQ(closed.GetEncode(), IO_ENCODING_DETECT);
    EXPECT_EQ(thrownCode([&] { closed.ReadChar(); }), IO_Exception::BAD_ENCODING);
    EXPECT_EQ(closed.Read(), -1);
    EXPECT_EQ(closed.GetInputSize(), -1);

    TextReader reader({0x61});
    ASSERT_TRUE(reader.open(IO_ENCODING_ASCII));
    reader.text.Close();
    EXPECT_EQ(reader.text.GetEncode(), IO_ENCODING_DETECT);
    // Close sets the encoding back to IO_ENCODING_DETECT, which no character can be read in, so
    // character reads fail on the encoding. Byte reads do not look at it and report the end of the
    // input.
    EXPECT_EQ(thrownCode([&] { reader.text.ReadChar(); }), IO_Exception::BAD_ENCODING);
    EXPECT_EQ(thrownCode([&] { reader.text.ReadByte(); }), IO_Exception::END_OF_INPUT);
}

struct LineCase {
    int encoding;
    Bytes bytes;           // the mark, then the line
};

TEST(IO_OutputTextStream, WriteLineGivesTheMarkThenTheLineEndingInCRLF)
{
    // ASCII has no mark and starts directly with the text. In the 16-bit encodings CR and LF take
    // two bytes each, in the same byte order as the letters.
    const LineCase cases[] = {
        {IO_ENCODING_ASCII, {0x61, 0x62, 0x0D, 0x0A}},
        {IO_ENCODING_UNICODE, {0xFF, 0xFE, 0x61, 0x00, 0x62, 0x00, 0x0D, 0x00, 0x0A, 0x00}},
        {IO_ENCODING_BIG_ENDIAN_UNICODE, {0xFE, 0xFF, 0x00, 0x61, 0x00, 0x62, 0x00, 0x0D, 0x00, 0x0A}},
        {IO_ENCODING_UTF8, {0xEF, 0xBB, 0xBF, 0x61, 0x62, 0x0D, 0x0A}},
    };
    for (const LineCase& c : cases) {
        TextWriter writer;
        ASSERT_TRUE(writer.open(c.encoding));
        EXPECT_EQ(writer.text.GetEncode(), c.encoding);
        writer.text.WriteLine(L"ab");
        EXPECT_EQ(writer.bytes(), c.bytes) << "encoding " << c.encoding;
    }
}

struct EncodeCase {
    wchar_t c;
    int encoding;
    Bytes bytes;
};

TEST(IO_CharEncoder, WritesOneCharacterInEachEncoding)
{
    // The UTF-8 rows sit on both sides of each length change: 7F and 80, 07FF and 0800. Characters
    // too large for the encoding lose their high bits without an error: U+0141 becomes 41 in
    // ASCII, and U+1F600 is cut to F600, which gives EF 98 80 in UTF-8 and F6 00 in big-endian
    // order.
    const EncodeCase cases[] = {
        {L'\0', IO_ENCODING_UTF8, {0xC0, 0x80}},
        {L'\u007f', IO_ENCODING_UTF8, {0x7F}},
        {L'\u0080', IO_ENCODING_UTF8, {0xC2, 0x80}},
        {L'\u07ff', IO_ENCODING_UTF8, {0xDF, 0xBF}},
        {L'\u0800', IO_ENCODING_UTF8, {0xE0, 0xA0, 0x80}},
        {L'\uffff', IO_ENCODING_UTF8, {0xEF, 0xBF, 0xBF}},
        {L'\U0001F600', IO_ENCODING_UTF8, {0xEF, 0x98, 0x80}},
        {L'\n', IO_ENCODING_UTF8, {0x0D, 0x0A}},
        {L'\u0141', IO_ENCODING_ASCII, {0x41}},
        {L'\n', IO_ENCODING_UNICODE, {0x0D, 0x00, 0x0A, 0x00}},
        {L'\u20ac', IO_ENCODING_UNICODE, {0xAC, 0x20}},
        {L'\U0001F600', IO_ENCODING_BIG_ENDIAN_UNICODE, {0xF6, 0x00}},
    };
    for (const EncodeCase& c : cases) {
        IO_OutputBuffer buffer;
        IO_OutputDataStream data;
        data.Open(&buffer);
        // The encoder is called without a text stream, so no mark comes before the character.
        EXPECT_TRUE(IO_CharEncoder::WriteChar(&data, c.encoding, c.c));
        EXPECT_EQ(validBytes(buffer, buffer.GetOutputSize()), c.bytes) << "U+" << std::hex << static_cast<int>(c.c);
    }
}

TEST(IO_CharCoders, RefuseANullStreamAndUnknownEncodings)
{
    IO_OutputBuffer buffer;
    IO_OutputDataStream out;
    out.Open(&buffer);
    const Bytes bytes {0x61};
    IO_InputBuffer source;
    source.Open(bytes.data(), 1);
    IO_InputDataStream in;
    in.Open(&source);
    wchar_t c = L'?';
    // The encoding is checked before any byte moves. A refused call writes nothing, leaves the
    // source where it was and does not touch c, as the checks after the loop confirm.
    for (const int encoding : {0, 5, -4}) {
        EXPECT_FALSE(IO_CharEncoder::WriteChar(&out, encoding, L'a'));
        EXPECT_FALSE(IO_CharDecoder::ReadChar(&in, encoding, c));
    }
    EXPECT_FALSE(IO_CharEncoder::WriteChar(nullptr, IO_ENCODING_ASCII, L'a'));
    EXPECT_FALSE(IO_CharDecoder::ReadChar(nullptr, IO_ENCODING_ASCII, c));
    EXPECT_EQ(buffer.GetOutputSize(), 0);
    EXPECT_EQ(source.GetPosition(), 0);
    EXPECT_EQ(c, L'?');
}

TEST(IO_OutputTextStream, OpenFailsForAnEncodingWithoutAForm)
{
    TextWriter writer;
    IO_OutputTextStream other;
    EXPECT_FALSE(other.Open(nullptr, IO_ENCODING_ASCII));
    // Unlike the input stream, the output stream checks its encoding in Open, and detection is
    // refused too. The stream then stays as if never opened, so later character writes throw
    // BAD_ENCODING.
    for (const int encoding : {0, int {IO_ENCODING_DETECT}, 6}) {
        EXPECT_FALSE(writer.open(encoding));
        EXPECT_EQ(writer.text.GetEncode(), IO_ENCODING_DETECT);
    }
    EXPECT_EQ(writer.buffer.GetOutputSize(), 0);
    EXPECT_EQ(thrownCode([&] { writer.text.WriteChar(L'a'); }), IO_Exception::BAD_ENCODING);
    const std::wstring two = L"ab";
    EXPECT_EQ(thrownCode([&] { writer.text.WriteChars(two.data(), 2); }), IO_Exception::BAD_ENCODING);
}

TEST(IO_OutputTextStream, RefusedMarkFailsTheOpenWithoutThrowing)
{
    // Both 0 and -1 count as a refusal. The sink has room for EF but not for BB, and the byte
    // already written stays there after Open fails.
    for (const int refusal : {0, -1}) {
        LimitedSink sink(1, refusal);
        IO_OutputDataStream data;
        data.Open(&sink);
        IO_OutputTextStream text;
        EXPECT_FALSE(text.Open(&data, IO_ENCODING_UTF8)) << refusal;
        EXPECT_EQ(sink.bytes, (Bytes {0xEF}));
        EXPECT_EQ(text.GetEncode(), IO_ENCODING_DETECT);
    }
    // A data stream without a sink refuses every byte.
    IO_OutputDataStream unattached;
    IO_OutputTextStream text;
    EXPECT_FALSE(text.Open(&unattached, IO_ENCODING_UNICODE));
    // ASCII has no mark, so Open writes nothing that the missing sink could refuse.
    EXPECT_TRUE(text.Open(&unattached, IO_ENCODING_ASCII));
}

TEST(IO_OutputTextStream, RefusedCharacterByteThrowsWriteRefused)
{
    // Room for the two mark bytes and the high byte 00 of 'a'. The low byte 61 is refused, so the
    // exception leaves half a character in the sink.
    LimitedSink sink(3, 0);
    IO_OutputDataStream data;
    data.Open(&sink);
    IO_OutputTextStream text;
    ASSERT_TRUE(text.Open(&data, IO_ENCODING_BIG_ENDIAN_UNICODE));
    EXPECT_EQ(thrownCode([&] { text.WriteChar(L'a'); }), IO_Exception::WRITE_REFUSED);
    EXPECT_EQ(sink.bytes, (Bytes {0xFE, 0xFF, 0x00}));
}

TEST(IO_OutputTextStream, TypedWritesGoToTheSameDataStream)
{
    TextWriter writer;
    ASSERT_TRUE(writer.open(IO_ENCODING_UNICODE));
    writer.text.WriteChar(L'A');
    writer.text.WriteShort(0x1234);
    EXPECT_EQ(writer.text.Write(0x7F), 1);
    // The mark, 'A' and the short take two bytes each and the single byte one, 7 in all. The short
    // goes out high byte first, as 12 34, even though the text is little-endian.
    EXPECT_EQ(writer.text.GetOutputSize(), 7);
    EXPECT_EQ(writer.bytes(), (Bytes {0xFF, 0xFE, 0x41, 0x00, 0x12, 0x34, 0x7F}));
    writer.text.Close();
    EXPECT_EQ(writer.text.Write(0x7F), -1);
    EXPECT_EQ(writer.text.GetOutputSize(), -1);
}

TEST(IO_TextStreams, LinesRoundTripInEveryEncoding)
{
    // An empty line and a NUL must both survive. The NUL is added as a counted string, because a
    // string built from a literal would stop at it.
    const std::wstring lines[] = {L"first \u00e9\u20ac", L"", std::wstring(1, L'\0') + L"x\u07ff"};
    // Counting through the encodings relies on their constants being consecutive, from ASCII to
    // UTF-8.
    for (int encoding = IO_ENCODING_ASCII; encoding <= IO_ENCODING_UTF8; ++encoding) {
        TextWriter writer;
        ASSERT_TRUE(writer.open(encoding));
        for (const std::wstring& line : lines)
            writer.text.WriteLine(line);
        TextReader reader(writer.bytes());
        // ASCII output has no mark to detect, so its encoding is named; the others must be
        // recognised from the mark they wrote.
        ASSERT_TRUE(reader.open(encoding == IO_ENCODING_ASCII ? IO_ENCODING_ASCII : IO_ENCODING_DETECT));
        EXPECT_EQ(reader.text.GetEncode(), encoding);
        for (const std::wstring& line : lines) {
            std::wstring expected = line;
            // ASCII keeps only the low byte of each character, so U+20AC is expected back as AC
            // and U+07FF as FF, while U+00E9 is unchanged.
            if (encoding == IO_ENCODING_ASCII)
                for (wchar_t& c : expected)
                    c = static_cast<wchar_t>(c & 0xFF);
            EXPECT_EQ(reader.text.ReadLine(), expected) << "encoding " << encoding;
        }
        EXPECT_EQ(reader.buffer.GetPosition(), reader.buffer.GetInputSize());
    }
}

} // namespace
