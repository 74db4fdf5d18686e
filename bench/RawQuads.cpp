/*
 * Draws the whole quad field with one indexed call a frame. The constructor makes the program, a
 * premultiplied texture and both buffers; drawFrame computes the corners on the CPU, appends them
 * at bufferUsed_ and moves that offset on. Construction, drawing and destruction all need the same
 * GL context, or one sharing its objects, to be current. drawFrame binds its program, texture and
 * buffers anew each time, so other drawing may come between frames.
 */
#include "RawQuads.h"

#include "QuadField.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>

namespace bench {

namespace {

// As the engine's renderer: room for this many quads in the vertex buffer, six indices a quad.
constexpr std::size_t kBufferQuads = 65536 / 4;
constexpr std::size_t kVerticesPerQuad = 4;
constexpr std::size_t kIndicesPerQuad = 6;

// Maps design units to clip space with y upwards: x = 400 gives 400 * 2 / 800 - 1 = 0, the middle.
const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * vec2(2.0 / 800.0, 2.0 / 480.0) - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* const kFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

GLuint shader(GLenum kind, const char* source)
{
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

} // namespace

RawQuads::RawQuads(const engine::Image& straight)
{
    program_ = glCreateProgram();
    const GLuint vs = shader(GL_VERTEX_SHADER, kVertex), fs = shader(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect at the link, so they are bound before it; 0, 1 and 2 must match the
    // attribute pointers in drawFrame.
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_texCoord");
    glBindAttribLocation(program_, 2, "a_color");
    glLinkProgram(program_);
    // The shaders stay alive while attached and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);

    std::vector<uint8_t> premultiplied(straight.rgba);
    // Colour times alpha, as the GL_ONE blend in drawFrame expects. Adding 127 rounds to nearest:
    // 200 at alpha 2 gives 527 / 255 = 2, where plain division would give 1.
    for (std::size_t i = 0; i + 3 < premultiplied.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            premultiplied[i + c] = static_cast<uint8_t>((premultiplied[i + c] * premultiplied[i + 3] + 127) / 255);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Only level 0 is uploaded, and the default minifying filter would need mipmaps to sample it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, straight.width, straight.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kBufferQuads * kVerticesPerQuad * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    std::vector<GLushort> indices;
    // Two triangles sharing a diagonal: quad 1 gets 4, 5, 6 and 4, 6, 7. The highest index, 7999
    // for 2,000 quads, fits in 16 bits.
    for (std::size_t q = 0; q < std::size_t(kQuads); ++q) {
        const auto first = static_cast<GLushort>(q * kVerticesPerQuad);
        indices.insert(indices.end(), {first, GLushort(first + 1), GLushort(first + 2), first, GLushort(first + 2),
                                       GLushort(first + 3)});
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    vertices_.reserve(std::size_t(kQuads) * kVerticesPerQuad);
}

RawQuads::~RawQuads()
{
    glDeleteBuffers(1, &buffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &texture_);
    glDeleteProgram(program_);
}

void RawQuads::drawFrame(long frame, float side)
{
    // Clearing keeps the capacity reserved in the constructor, so frames do not allocate.
    vertices_.clear();
    const float half = side / 2;
    for (int i = 0; i < kQuads; ++i) {
        const QuadPlace p = placeOf(i, frame);
        const float rad = p.degrees * 3.14159265f / 180;
        const float c = std::cos(rad), s = std::sin(rad);
        // dx and dy are offsets from the quad's centre. At 90 degrees c is 0 and s is 1, so the
        // offset (half, 0) becomes (0, -half): right turns to down.
        const auto at = [&](float dx, float dy, float u, float v) {
            // Clockwise rotation, as the engine turns its nodes.
            return Vertex {p.x + c * dx + s * dy, p.y - s * dx + c * dy, u, v, 255, 255, 255, 255};
        };
        // The picture's first row is at v = 0, so the top corners take 0 and the bottom ones 1.
        const Vertex bl = at(-half, -half, 0, 1), br = at(half, -half, 1, 1), tr = at(half, half, 1, 0),
                     tl = at(-half, half, 0, 0);
        vertices_.insert(vertices_.end(), {bl, br, tr, tl});
    }

    glViewport(0, 0, 800, 480);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    const std::size_t capacity = kBufferQuads * kVerticesPerQuad * sizeof(Vertex);
    // A frame is 8,000 vertices of 20 bytes, 160,000 in all, and the storage holds 1,310,720:
    // eight frames fit and the ninth starts over. Asking for new storage instead of overwriting
    // spares a wait for draws that may still read the old one.
    if (bufferUsed_ + bytes > capacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        bufferUsed_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(bufferUsed_), static_cast<GLsizeiptr>(bytes), vertices_.data());
    // The indices start from vertex 0 in every frame, so the frame's place in the buffer goes into
    // the attribute offsets, which are set again each time.
    const auto at = [this](std::size_t field) { return reinterpret_cast<const void*>(bufferUsed_ + field); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    // Normalised, so 255 reaches the shader as 1.0 and white leaves the texture's colour
    // unchanged.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, r)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / kVerticesPerQuad * kIndicesPerQuad),
                   GL_UNSIGNED_SHORT, nullptr);
    // Moved on only now, since the upload and the attribute offsets above both need the frame's
    // start.
    bufferUsed_ += bytes;
}

} // namespace bench
