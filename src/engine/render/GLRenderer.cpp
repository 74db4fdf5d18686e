#include "engine/render/GLRenderer.h"

#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Rows added below every uploaded picture: a copy of its last row (so that sampling its bottom
// edge stays as with clamp-to-edge) and two white rows for untextured triangles.
constexpr int kPadRows = 3;
// The remaining kPadRows - kEdgeRows = 2 rows are the white ones.
constexpr int kEdgeRows = 1;

// One draw holds at most this many quads, so that 16-bit indices reach every vertex.
constexpr std::size_t kMaxBatchQuads = 65536 / 4;
constexpr std::size_t kVerticesPerQuad = 4;
constexpr std::size_t kIndicesPerQuad = 6;
// A quad's two triangles, (0, 1, 2) and (0, 2, 3), as offsets from its first vertex.
constexpr std::array<unsigned short, kIndicesPerQuad> kQuadIndices {0, 1, 2, 0, 2, 3};

// How many runs a quad may be drawn ahead of, to join an older run of its texture, and how many
// boxes a run keeps for that test before it counts the rest as one.
constexpr std::size_t kLookBack = 8;
constexpr std::size_t kRunParts = 32;

// Bound to the attribute names before linking, so that draw can use fixed numbers.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;
constexpr GLuint kColorAttribute = 2;

// Design coordinates are scaled by 2 / size and shifted by -1, so x 0 lands at -1 and x
// kDesignWidth at 1 in clip space.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_designToClip;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_designToClip - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// A white texel leaves the vertex color unchanged, which lets untextured triangles go through the
// same program. High precision in fragment shaders is optional in ES 2, hence the test.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Each renderer and each context it lives through gets its own generation, so that a texture
// handle is never taken for one of another context.
unsigned nextGeneration()
{
    // Counting starts at 1, so the 0 of a fresh DeviceTexture matches no renderer.
    static unsigned counter = 0;
    return ++counter;
}

GLuint compileShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The failed shader is deleted here, and the 0 returned tells the caller.
    if (ok != GL_TRUE) {
        std::vector<char> log(1024, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        std::fprintf(stderr, "renderer: shader does not compile: %s\n", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void setTextureParameters()
{
    // ES 2 samples a texture whose sides are not powers of two only with clamped edges and no
    // mipmaps; with other settings it would read as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void clearErrors()
{
    // The bound ends the loop even if the context keeps reporting errors.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

// What a texture's upload left on the device. Dropping it (with the texture) hands the name to the
// renderer's deletion queue, to be deleted at the next frame while the context is current.
struct GLRenderer::DeviceTexture {
    GLuint name = 0;
    unsigned generation = 0;
    unsigned version = 0;
    bool usable = false;            // false when this version could not be uploaded
    bool hasWhite = false;          // white rows below the picture (not when they would not fit)
    // For a picture 61 rows high padded to 64, vScale is 61 / 64, so a v of 1 still means the
    // picture's bottom edge.
    float vScale = 1;               // picture v → texture v
    float whiteV = 0;               // v of the white rows
    // Weak, because a texture can outlive the renderer; then there is no queue left to tell.
    std::weak_ptr<DeletionQueue> deletions;

    ~DeviceTexture()
    {
        if (auto queue = deletions.lock())
            queue->emplace_back(name, generation);
    }
};

GLRenderer::GLRenderer()
    : generation_(nextGeneration()), deletions_(std::make_shared<DeletionQueue>())
{
}

GLRenderer::~GLRenderer()
{
    // Runs go first, since they may hold the last reference to a texture and releasing it queues
    // the name. The queue is emptied next, which takes those names out of liveTextures_ before the
    // rest are deleted.
    runs_.clear();
    deletePendingTextures();
    for (GLuint name : liveTextures_)
        glDeleteTextures(1, &name);
    if (whiteTexture_)
        glDeleteTextures(1, &whiteTexture_);
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
    if (indexBuffer_)
        glDeleteBuffers(1, &indexBuffer_);
    if (program_)
        glDeleteProgram(program_);
}

unsigned GLRenderer::linkProgram()
{
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, kPositionAttribute, "a_position");
    glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    glBindAttribLocation(program, kColorAttribute, "a_color");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::vector<char> log(1024, '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        std::fprintf(stderr, "renderer: shaders do not link: %s\n", log.data());
        glDeleteProgram(program);
        return 0;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glUniform2f(glGetUniformLocation(program, "u_designToClip"), 2 / kDesignWidth, 2 / kDesignHeight);
    return program;
}

void GLRenderer::pointAttributes(std::size_t bufferOffset)
{
    const auto at = [bufferOffset](std::size_t field) { return reinterpret_cast<const void*>(bufferOffset + field); };
    const GLsizei stride = sizeof(GpuVertex);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, x)));
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, u)));
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, color)));
}

bool GLRenderer::warmDriver()
{
    const GLuint program = linkProgram();
    if (!program)
        return false;
    // The state of a frame: blending premultiplied colour over an RGBA picture, sampled linearly.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::array<uint8_t, 16> texels {255, 255, 255, 255, 0, 0, 0, 128, 200, 0, 0, 255, 0, 60, 0, 64};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    const std::array<GpuVertex, kVerticesPerQuad> quad {{{0, 0, 0, 1, {}},
                                                          {kDesignWidth, 0, 1, 1, {}},
                                                          {kDesignWidth, kDesignHeight, 1, 0, {}},
                                                          {0, kDesignHeight, 0, 0, {}}}};
    const auto& indices = kQuadIndices;
    std::array<GLuint, 2> buffers {};
    glGenBuffers(2, buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices.data(), GL_STATIC_DRAW);
    for (GLuint attribute : {kPositionAttribute, kTexCoordAttribute, kColorAttribute})
        glEnableVertexAttribArray(attribute);
    pointAttributes(0);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
    glFinish();   // the driver compiles what the draw needs when it carries it out

    for (GLuint attribute : {kPositionAttribute, kTexCoordAttribute, kColorAttribute})
        glDisableVertexAttribArray(attribute);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDeleteBuffers(2, buffers.data());
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    return true;
}

bool GLRenderer::buildDevice()
{
    if (program_)
        return true;
    if (deviceFailed_)
        return false;
    const GLuint program = linkProgram();
    if (!program) {
        deviceFailed_ = true;
        return false;
    }
    program_ = program;

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxBatchQuads * kVerticesPerQuad * sizeof(GpuVertex)),
                 nullptr, GL_DYNAMIC_DRAW);
    bufferUsed_ = 0;
    std::vector<GLushort> indices(kMaxBatchQuads * kIndicesPerQuad);
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<GLushort>(i / kIndicesPerQuad * kVerticesPerQuad + kQuadIndices[i % kIndicesPerQuad]);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    setTextureParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

void GLRenderer::forgetDevice()
{
    // Makes no GL calls, because the names belong to a context that may be gone. Runs are dropped
    // before the queue is cleared, since releasing their textures can add names to it.
    dropRuns();
    program_ = buffer_ = indexBuffer_ = whiteTexture_ = 0;
    bufferUsed_ = 0;
    deviceFailed_ = false;
    framePresent_ = false;
    liveTextures_.clear();
    deletions_->clear();
    scissorOn_ = false;
}

void GLRenderer::contextLost()
{
    forgetDevice();
    // With a new number, prepare disregards the handles textures still carry and uploads them
    // again, and names queued later from the old context are skipped.
    generation_ = nextGeneration();
}

void GLRenderer::deletePendingTextures()
{
    for (const auto& [name, generation] : *deletions_) {
        // Both tests matter: an old context's name may equal a live one here, and a name is
        // deleted only while it is listed as live.
        if (generation == generation_ && liveTextures_.erase(name))
            glDeleteTextures(1, &name);
    }
    deletions_->clear();
}

void GLRenderer::onBeginFrame()
{
    frameDrawCalls_ = 0;
    frameTextures_.clear();
    // Runs left over from an unfinished frame are released before the queue is emptied, so their
    // textures can go in the same step.
    dropRuns();
    scissorOn_ = false;

    const bool device = buildDevice();
    deletePendingTextures();

    glViewport(0, 0, surfaceWidth(), surfaceHeight());
    // Scissoring also limits glClear, so it has to be off for the whole surface to be cleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Without a program the frame is just cleared; runFor refuses whatever is submitted.
    if (!device)
        return;

    glEnable(GL_BLEND);
    // The source factor is one, so colors are expected to be already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    glEnableVertexAttribArray(kColorAttribute);
}

void GLRenderer::onEndFrame()
{
    // Must come before the counts are copied, as the last draws are made here.
    flush();
    drawCalls_ = frameDrawCalls_;
    texturesDrawn_ = frameTextures_.size();
    framePresent_ = true;
}

bool GLRenderer::upload(DeviceTexture& device, const Image& pixels)
{
    const int w = pixels.width;
    const int h = pixels.height;
    const std::size_t rowBytes = std::size_t(w) * 4;
    // A picture as tall as the device allows goes up alone; untextured triangles then use the
    // shared white texture beside it.
    const bool padded = h + kPadRows <= maxTextureSize_;
    // With a limit of 2048, a height of 2045 gets its three extra rows and 2046 goes up unpadded.
    const int rows = padded ? h + kPadRows : h;
    clearErrors();
    glBindTexture(GL_TEXTURE_2D, device.name);
    setTextureParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage is made empty and filled in parts, so the picture need not be copied into a taller
    // buffer first.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    if (padded) {
        // Linear filtering at the bottom edge blends with the row below; a copy of the last row
        // keeps white from bleeding in.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h, w, kEdgeRows, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.rgba.data() + rowBytes * (h - 1));
        scratch_.assign(rowBytes * (kPadRows - kEdgeRows), 255);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h + kEdgeRows, w, kPadRows - kEdgeRows, GL_RGBA,
                        GL_UNSIGNED_BYTE, scratch_.data());
    }
    // Errors from before the upload were cleared above, so one found here comes from these calls.
    if (glGetError() != GL_NO_ERROR)
        return false;
    device.hasWhite = padded;
    device.vScale = h / static_cast<float>(rows);
    // For 61 rows padded to 64, white rows 62 and 63 meet at v = 63 / 64, where filtering blends
    // white with white. The value has no use when hasWhite is false.
    device.whiteV = (h + kEdgeRows + 1) / static_cast<float>(rows);   // between the two white rows
    ++uploads_;
    return true;
}

std::shared_ptr<GLRenderer::DeviceTexture> GLRenderer::prepare(const Texture& constTexture)
{
    // The device fields are the renderer's bookkeeping on the texture, not its picture.
    Texture& texture = const_cast<Texture&>(constTexture);
    // A handle from another generation is ignored, leaving device null, so a new texture is made
    // below.
    std::shared_ptr<DeviceTexture> device;
    if (texture.deviceGeneration == generation_ && texture.deviceObject)
        device = std::static_pointer_cast<DeviceTexture>(texture.deviceObject);
    // A version that failed to upload is also on record, so it gives null here without another
    // attempt.
    if (device && device->version == texture.version)
        return device->usable ? device : nullptr;

    const Image& pixels = texture.pixels();
    // The byte count must match width × height × 4, since the upload reads that much from the
    // buffer.
    if (pixels.empty() || pixels.rgba.size() != std::size_t(pixels.width) * std::size_t(pixels.height) * 4)
        return nullptr;

    if (!device) {
        device = std::make_shared<DeviceTexture>();
        glGenTextures(1, &device->name);
        device->generation = generation_;
        device->deletions = deletions_;
        liveTextures_.insert(device->name);
        // This releases any older device object, whose destructor queues its name under its own
        // generation.
        texture.deviceObject = device;
        texture.deviceHandle = device->name;
        texture.deviceGeneration = generation_;
    } else if (std::any_of(runs_.begin(), runs_.begin() + std::ptrdiff_t(runCount_),
                           [&](const Run& run) { return run.texture == device; })) {
        flush();   // what is batched was meant with the old pixels
    }
    // Set before the upload, so that a failure is remembered for this version.
    device->version = texture.version;
    device->usable = upload(*device, pixels);
    if (!device->usable) {
        // Said once per version of the pixels; the texture draws nothing until they change.
        std::fprintf(stderr, "renderer: texture %s (%d × %d) cannot be uploaded\n", texture.path().c_str(),
                     pixels.width, pixels.height);
        return nullptr;
    }
    texture.releasePixels();   // the device holds them now; a picture from a file decodes again if need be
    return device;
}

inline GLRenderer::DeviceTexture* GLRenderer::onDevice(const Texture& texture) const
{
    if (texture.deviceGeneration != generation_ || !texture.deviceObject)
        return nullptr;
    auto* device = static_cast<DeviceTexture*>(texture.deviceObject.get());
    return device->version == texture.version && device->usable ? device : nullptr;
}

bool GLRenderer::uploadAhead(const Texture& texture)
{
    if (texture.deviceGeneration == generation_ && texture.deviceObject &&
        static_cast<const DeviceTexture*>(texture.deviceObject.get())->version == texture.version)
        return false;
    // A picture still to decode stays for its decoding thread; a damaged one has nothing to upload.
    if (!texture.ready() || texture.pixels().empty())
        return false;
    prepare(texture);
    return true;
}

bool GLRenderer::Part::touches(const Box& o) const
{
    if (!box.touches(o))
        return false;
    // Apart when some edge of the shape has the whole box beyond it (with the margin).
    const std::array<Point, 4> boxCorners {{{o.x0, o.y0}, {o.x1, o.y0}, {o.x1, o.y1}, {o.x0, o.y1}}};
    for (std::size_t e = 0; e < corners; ++e) {
        const Point a = shape[e], b = shape[(e + 1) % corners];
        const float nx = a.y - b.y, ny = b.x - a.x;
        const float length = std::sqrt(nx * nx + ny * ny);
        if (length == 0)
            continue;
        float shapeMin = 0, shapeMax = 0, boxMin = 0, boxMax = 0;
        for (std::size_t i = 0; i < corners; ++i) {
            const float d = (shape[i].x - a.x) * nx + (shape[i].y - a.y) * ny;
            shapeMin = i ? std::min(shapeMin, d) : d;
            shapeMax = i ? std::max(shapeMax, d) : d;
        }
        for (std::size_t i = 0; i < boxCorners.size(); ++i) {
            const float d = (boxCorners[i].x - a.x) * nx + (boxCorners[i].y - a.y) * ny;
            boxMin = i ? std::min(boxMin, d) : d;
            boxMax = i ? std::max(boxMax, d) : d;
        }
        const float margin = Box::kTouchMargin * length;
        if (boxMin >= shapeMax + margin || boxMax <= shapeMin - margin)
            return false;
    }
    return true;
}

bool GLRenderer::Run::covers(const Box& box) const
{
    // The bounds enclose all the parts, so a miss there saves looking through them.
    return bounds.touches(box) && std::any_of(parts.begin(), parts.end(), [&](const Part& part) { return part.touches(box); });
}

void GLRenderer::Run::take(const Point* corners, std::size_t count, const Box& box)
{
    bounds = parts.empty() ? box : bounds.unitedWith(box);
    if (parts.size() == kRunParts) {
        parts.back().box = parts.back().box.unitedWith(box);
        parts.back().corners = 0;
        return;
    }
    Part part {box, count, {}};
    for (std::size_t i = 0; i < count; ++i)
        part.shape[i] = corners[i];
    parts.push_back(part);
}

GLRenderer::Run* GLRenderer::runFor(const Texture* texture, BlendMode blend, std::size_t quads, const Box& bounds)
{
    if (!program_)
        return nullptr;
    // The design area fills the surface: what lies wholly outside it covers no pixel.
    if (bounds.x1 <= 0 || bounds.y1 <= 0 || bounds.x0 >= kDesignWidth || bounds.y0 >= kDesignHeight)
        return nullptr;
    // A picture already up is found without touching its shared count: this runs for every quad.
    DeviceTexture* device = nullptr;
    if (texture) {
        device = onDevice(*texture);
        if (!device)
            device = prepare(*texture).get();   // held by the texture from now on
        if (!device)
            return nullptr;   // an empty or unusable picture draws nothing
    }
    adding_ = device;
    const std::size_t room = kMaxBatchQuads * kVerticesPerQuad - quads * kVerticesPerQuad;
    // Most quads go on the latest run, of their own texture: found before the look back starts.
    if (runCount_ > 0) {
        Run& latest = runs_[runCount_ - 1];
        if (device && latest.texture.get() == device && latest.blend == blend && latest.vertices.size() <= room)
            return &latest;
    }
    const std::size_t oldest = runCount_ > kLookBack ? runCount_ - kLookBack : 0;
    for (std::size_t i = runCount_; i-- > oldest;) {
        Run& run = runs_[i];
        if (run.blend == blend && run.vertices.size() <= room) {
            const bool joins = run.texture.get() == device || (!device && run.texture && run.texture->hasWhite);
            // Untextured triangles alone move to this texture's white rows.
            const bool adopts = !joins && device && !run.texture && device->hasWhite;
            if (adopts) {
                for (GpuVertex& v : run.vertices) {
                    v.u = 0.5f;
                    v.v = device->whiteV;
                }
                run.texture = std::static_pointer_cast<DeviceTexture>(texture->deviceObject);
            }
            if (joins || adopts)
                return &run;
        }
        if (run.covers(bounds))
            break;   // drawn after that run, these quads must stay after it
    }
    if (runCount_ == runs_.size())
        runs_.emplace_back();
    Run& run = runs_[runCount_++];
    if (device)
        run.texture = std::static_pointer_cast<DeviceTexture>(texture->deviceObject);
    run.blend = blend;
    return &run;
}

inline GLRenderer::GpuVertex GLRenderer::toGpu(const Run& run, Point at, const Vertex& in) const
{
    if (adding_)
        return {at.x, at.y, in.u, in.v * adding_->vScale, in.color};
    return {at.x, at.y, 0.5f, run.texture ? run.texture->whiteV : 0.5f, in.color};
}

inline GLRenderer::GpuVertex GLRenderer::toGpu(const Run& run, const Vertex& in) const
{
    return toGpu(run, in.position, in);
}

void GLRenderer::add(Run& run, const Vertex& in)
{
    run.vertices.push_back(toGpu(run, in));
}

void GLRenderer::quad(const Texture* texture, const Vertex corners[4], BlendMode blend)
{
    const Affine& m = top();
    const std::array<Point, kVerticesPerQuad> at {m.apply(corners[0].position), m.apply(corners[1].position),
                                                  m.apply(corners[2].position), m.apply(corners[3].position)};
    Box box = Box::at(at[0]);
    for (std::size_t i = 1; i < at.size(); ++i)
        box = box.unitedWith(Box::at(at[i]));
    Run* run = runFor(texture, blend, 1, box);
    if (!run)
        return;
    run->take(at.data(), kVerticesPerQuad, box);
    // One growth check for the four, not one a vertex: this runs for every sprite drawn.
    const GpuVertex four[kVerticesPerQuad] = {toGpu(*run, at[0], corners[0]), toGpu(*run, at[1], corners[1]),
                                              toGpu(*run, at[2], corners[2]), toGpu(*run, at[3], corners[3])};
    run->vertices.insert(run->vertices.end(), four, four + kVerticesPerQuad);
}

void GLRenderer::submit(const Texture* texture, BlendMode blend, const Vertex* vertices, std::size_t count)
{
    // A triangle goes as a quad whose last corner is its third again: the second half is empty.
    for (std::size_t first = 0; first + 2 < count;) {
        const std::size_t triangles = std::min((count - first) / 3, kMaxBatchQuads);
        Run* run = runFor(texture, blend, triangles, boundsOf(vertices + first, triangles * 3));
        if (!run)
            return;
        for (std::size_t t = 0; t < triangles; ++t, first += 3) {
            const Point corners[3] = {vertices[first].position, vertices[first + 1].position, vertices[first + 2].position};
            run->take(corners, 3, boundsOf(vertices + first, 3));   // a strip's triangles leave the gaps between them free
            add(*run, vertices[first]);
            add(*run, vertices[first + 1]);
            add(*run, vertices[first + 2]);
            add(*run, vertices[first + 2]);
        }
    }
}

void GLRenderer::clipChanged(const Rect* designRect)
{
    if (!designRect) {
        if (!scissorOn_)
            return;
        // What is batched was submitted under the old clip and has to be drawn before the scissor
        // changes.
        flush();
        scissorOn_ = false;
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect box = clipToSurface(*designRect);
    // An unchanged box costs no flush, so the batch can go on.
    if (scissorOn_ && box == scissor_)
        return;
    flush();
    scissorOn_ = true;
    scissor_ = box;
    glEnable(GL_SCISSOR_TEST);
    // GL refuses negative sizes, so an inside-out box is turned into an empty one that lets
    // nothing through.
    glScissor(static_cast<GLint>(box.minX()), static_cast<GLint>(box.minY()),
              static_cast<GLsizei>(std::max(0.0f, box.size.width)),
              static_cast<GLsizei>(std::max(0.0f, box.size.height)));
}

void GLRenderer::flush()
{
    // Oldest first, since runFor placed the quads on the assumption that later runs cover earlier
    // ones.
    for (std::size_t i = 0; i < runCount_; ++i)
        if (!runs_[i].vertices.empty())
            draw(runs_[i]);
    dropRuns();
}

void GLRenderer::dropRuns()
{
    // Releasing a texture here can put its name in the deletion queue.
    for (std::size_t i = 0; i < runCount_; ++i) {
        runs_[i].vertices.clear();   // keeping their storage for the next frame
        runs_[i].parts.clear();
        runs_[i].texture.reset();
    }
    runCount_ = 0;
}

void GLRenderer::draw(const Run& run)
{
    const GLuint name = run.texture ? run.texture->name : whiteTexture_;
    glBindTexture(GL_TEXTURE_2D, name);
    if (std::find(frameTextures_.begin(), frameTextures_.end(), name) == frameTextures_.end())
        frameTextures_.push_back(name);
    if (run.blend == BlendMode::Additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const std::size_t bytes = run.vertices.size() * sizeof(GpuVertex);
    const std::size_t capacity = kMaxBatchQuads * kVerticesPerQuad * sizeof(GpuVertex);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (bufferUsed_ + bytes > capacity) {
        // Full: fresh storage, so that no draw still reading the old one has to be waited for.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        bufferUsed_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(bufferUsed_), static_cast<GLsizeiptr>(bytes),
                    run.vertices.data());
    pointAttributes(bufferUsed_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.vertices.size() / kVerticesPerQuad * kIndicesPerQuad),
                   GL_UNSIGNED_SHORT, nullptr);
    bufferUsed_ += bytes;
    ++frameDrawCalls_;
}

bool GLRenderer::readPixels(Image& out)
{
    // Emptied first and filled only after a successful read, so a failure leaves no partial
    // picture.
    out = {};
    if (!framePresent_)
        return false;
    const int w = surfaceWidth();
    const int h = surfaceHeight();
    if (w <= 0 || h <= 0)
        return false;
    const std::size_t rowBytes = std::size_t(w) * 4;
    std::vector<uint8_t> raw(rowBytes * std::size_t(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    clearErrors();
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(raw.size());
    // GL returns the bottom row first, while the image is stored from the top down.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.rgba.data() + rowBytes * std::size_t(y), raw.data() + rowBytes * std::size_t(h - 1 - y), rowBytes);
    // Divides the alpha back out, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. Opaque pixels need no change, alpha 0 gives black instead of a division by zero, and a
    // color above its alpha is held at 255.
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const unsigned a = out.rgba[i + 3];
        if (a == 255)
            continue;
        for (std::size_t c = 0; c < 3; ++c)
            out.rgba[i + c] = a ? static_cast<uint8_t>(std::min(255u, (out.rgba[i + c] * 255 + a / 2) / a)) : 0;
    }
    return true;
}

} // namespace engine
