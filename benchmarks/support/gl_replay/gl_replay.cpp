/*
 * Swaps libepoxy's glDrawElements pointer while a frame is drawn, so that each such call is first
 * read back from the context and then passed on to the driver. RecordDrawElements does on the
 * processor what the vertex program would do, and appends vertices, indices, textures and states
 * to the one RecordedFrame that g_recording points to. BareFrame uploads that frame once, and its
 * Draw walks the list of draws in their order. Both halves need the same current context, because
 * the recorded framebuffer names are bound again when the frame is replayed.
 */
#include "benchmarks/support/gl_replay/gl_replay.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>

namespace {

RecordedFrame* g_recording = nullptr;
PFNGLDRAWELEMENTSPROC g_realDrawElements = nullptr;

// Reads a range of a buffer into whole elements of T, rounding up: 10 bytes read as floats give 3
// elements. The target must be GL_ARRAY_BUFFER or GL_UNIFORM_BUFFER, since anything but the first
// is taken for the second when the binding is saved. The caller's binding is put back, so the draw
// that is being recorded does not notice the read.
template <typename T>
std::vector<T> BufferBytes(GLenum target, GLint buffer, size_t offset, size_t bytes)
{
    std::vector<T> data((bytes + sizeof(T) - 1) / sizeof(T));
    if (bytes == 0)
        return data;
    GLint previous = 0;
    const GLenum binding = target == GL_ARRAY_BUFFER ? GL_ARRAY_BUFFER_BINDING : GL_UNIFORM_BUFFER_BINDING;
    glGetIntegerv(binding, &previous);
    glBindBuffer(target, buffer);
    glGetBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data.data());
    glBindBuffer(target, previous);
    return data;
}

/// One vertex attribute of the current vertex array, read back as floats.
struct Attribute {
    bool enabled = false;
    GLint size = 0, type = GL_FLOAT, stride = 0;
    std::vector<uint8_t> bytes;

    // The attribute stays disabled if the program has no such input, its array is off or no buffer
    // feeds it. At then answers with the caller's default, so callers need not ask first.
    Attribute(GLint program, const char* name, GLuint vertexCount)
    {
        const GLint location = glGetAttribLocation(program, name);
        if (location < 0)
            return;
        GLint on = 0, buffer = 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        if (!on || !buffer)
            return;
        enabled = true;
        void* pointer = nullptr;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        // What is not float counts as four bytes a vertex, whatever its size says; that also
        // covers GL_BGRA, where size holds an enum and not a count.
        const int width = type == GL_FLOAT ? 4 * size : 4;
        // Zero means tightly packed to OpenGL, but At multiplies by the stride and would read the
        // first vertex every time.
        if (stride == 0)
            stride = width;
        // The last vertex needs only its own width, not a full stride. Three vertices with stride
        // 32 and width 12 take 2 * 32 + 12 = 76 bytes; asking for 96 could run past the end of the
        // buffer if the attribute does not start the vertex. The pointer is a byte offset into the
        // buffer here, not an address.
        bytes = BufferBytes<uint8_t>(GL_ARRAY_BUFFER, buffer, reinterpret_cast<size_t>(pointer),
                                     vertexCount ? (vertexCount - 1) * size_t(stride) + width : 0);
    }

    std::array<float, 4> At(GLuint vertex, std::array<float, 4> otherwise) const
    {
        if (!enabled)
            return otherwise;
        const uint8_t* at = bytes.data() + size_t(vertex) * stride;
        if (type == GL_FLOAT) {
            // Components that the array lacks keep the default: a position of three floats read
            // with {0, 0, 0, 1} gets a w of 1.
            std::array<float, 4> value = otherwise;
            std::memcpy(value.data(), at, 4 * size_t(std::min(size, 4)));
            return value;
        }
        if (size == GL_BGRA) // ARGB words: blue, green, red, alpha in memory
            return {at[2] / 255.0f, at[1] / 255.0f, at[0] / 255.0f, at[3] / 255.0f};
        // Other bytes stay whole numbers, so a bone index of 7 comes back as 7.0 and can be cast
        // to an index again.
        return {float(at[0]), float(at[1]), float(at[2]), float(at[3])};
    }
};

// An empty result means that the program has no such uniform, and callers branch on that: no view
// means vertices in pixels, no world means that none is applied. The count must cover the whole
// uniform, as glGetUniformfv writes all its components.
std::vector<float> UniformFloats(GLint program, const char* name, size_t count)
{
    std::vector<float> values(count, 0.0f);
    const GLint location = glGetUniformLocation(program, name);
    if (location < 0)
        return {};
    glGetUniformfv(program, location, values.data());
    return values;
}

/// A column-major 4x4 matrix (or 4x3, with `rows` 3) times a column.
std::array<float, 4> Times(const std::vector<float>& m, int rows, const std::array<float, 4>& v)
{
    // With three rows the loop never touches w, so it starts at 1 and the result is still a point.
    // The translation is the last column: m[9] to m[11] with three rows, m[12] to m[14] with four.
    std::array<float, 4> out{0, 0, 0, rows == 3 ? 1.0f : 0.0f};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 4; ++column)
            out[row] += m[column * rows + row] * v[column];
    return out;
}

// Gives the index in frame.textures, or -1 with no texture bound. The picture and its sampler
// flags are taken at the first draw that uses the GL name, and later draws share that entry. The
// unit stays active afterwards, so the caller has to restore its own.
int RecordTexture(RecordedFrame& frame, GLenum unit)
{
    GLint texture = 0, sampler = 0;
    // The texture and sampler queries below both answer for the active unit, so it is chosen
    // first.
    glActiveTexture(GL_TEXTURE0 + unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    if (texture == 0)
        return -1;
    if (const auto known = frame.textureOf.find(texture); known != frame.textureOf.end())
        return known->second;
    BareTexture picture;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &picture.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &picture.height);
    picture.rgba.resize(size_t(picture.width) * picture.height * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    // Without a sampler object the flags stay false, which BareFrame turns into linear filtering,
    // repeat and no mipmaps.
    if (sampler) {
        GLint minFilter = 0, magFilter = 0, wrap = 0;
        glGetSamplerParameteriv(sampler, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetSamplerParameteriv(sampler, GL_TEXTURE_MAG_FILTER, &magFilter);
        glGetSamplerParameteriv(sampler, GL_TEXTURE_WRAP_S, &wrap);
        picture.mipmaps = minFilter == GL_LINEAR_MIPMAP_LINEAR;
        picture.nearest = magFilter == GL_NEAREST;
        picture.clamp = wrap == GL_CLAMP_TO_EDGE;
    }
    frame.textures.push_back(std::move(picture));
    return frame.textureOf[texture] = int(frame.textures.size() - 1);
}

/// Stands in for glDrawElements while a frame is recorded: keeps what the call draws, then draws it.
void GLAPIENTRY RecordDrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset)
{
    // Up to the real call at the end, this only queries, or restores what it has changed, so the
    // driver draws with the bindings that the caller set.
    RecordedFrame& frame = *g_recording;
    GLint program = 0, elements = 0, activeTexture = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);

    // The indices, read from the element buffer through a copy bound as an array buffer.
    const size_t width = type == GL_UNSIGNED_INT ? 4 : type == GL_UNSIGNED_SHORT ? 2 : 1;
    const auto raw = BufferBytes<uint8_t>(GL_ARRAY_BUFFER, elements, reinterpret_cast<size_t>(offset), count * width);
    std::vector<GLuint> indices(static_cast<size_t>(count));
    GLuint vertexCount = 0;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (width == 4)
            std::memcpy(&indices[i], &raw[i * 4], 4);
        else if (width == 2)
            indices[i] = uint16_t(raw[i * 2] | raw[i * 2 + 1] << 8);
        else
            indices[i] = raw[i];
        // One more than the highest index: 0, 2 and 5 give 6. Vertices 0 to 5 are then all
        // recorded, used or not, so the indices keep their meaning and only need shifting by a
        // base. A draw without indices leaves 0, and no attribute data is read.
        vertexCount = std::max(vertexCount, indices[i] + 1);
    }

    const Attribute position(program, "position", vertexCount), colour(program, "colour", vertexCount);
    const Attribute uv(program, "uv", vertexCount), uv2(program, "uv2", vertexCount);
    const Attribute weights(program, "weights", vertexCount), bones(program, "boneIndices", vertexCount);
    const auto view = UniformFloats(program, "view", 16), projection = UniformFloats(program, "projection", 16);
    const auto world = UniformFloats(program, "world", 12), pixelSize = UniformFloats(program, "pixelSize", 2);
    std::vector<float> bonePalette; // row-major 4x3 matrices, three rows of four each
    if (bones.enabled) {
        ++frame.skinned;
        const GLuint block = glGetUniformBlockIndex(program, "Bones");
        GLint binding = 0, buffer = 0, start = 0, size = 0;
        glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_BINDING, &binding);
        // The block names a binding point, and the binding point names the buffer and where its
        // range starts, so palettes of several draws may share a buffer.
        glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, binding, &buffer);
        glGetIntegeri_v(GL_UNIFORM_BUFFER_START, binding, &start);
        glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        bonePalette = BufferBytes<float>(GL_UNIFORM_BUFFER, buffer, size_t(start), size_t(size));
    }
    // Adds one for a program without a view matrix.
    frame.screen += view.empty();
    const float up =
        pixelSize.empty() || pixelSize[1] >= 0 ? 1.0f : -1.0f; // negative in the window, whose rows run upward

    // The vertices of earlier draws come before this one's, so adding this to each index lets all
    // draws share one vertex buffer.
    const size_t base = frame.vertices.size();
    for (GLuint i = 0; i < vertexCount; ++i) {
        const auto p = position.At(i, {0, 0, 0, 1});
        BareVertex vertex{{}, {}, {}, colour.At(i, {1, 1, 1, 1})};
        const auto t = uv.At(i, {}), t2 = uv2.At(i, {});
        vertex.uv = {t[0], t[1]};
        vertex.uv2 = {t2[0], t2[1]};
        if (view.empty()) { // in pixels already
            // The fourth component is taken as 1/w: 0.5 gives a w of 2. Multiplying x, y and z by
            // w cancels the division that the hardware makes later, so the pixel position holds
            // while w still corrects the textures for perspective. Zero or less falls back to 1.
            const float w = p[3] > 0 ? 1.0f / p[3] : 1.0f;
            // With a pixelSize[1] of -0.01, up is -1 and y runs from +1 at -0.5 to -1 at 199.5;
            // with +0.01 it runs from -1 to +1. Depth goes from 0..1 to OpenGL's -1..1, so 0.25
            // becomes -0.5.
            vertex.clip = {((p[0] + 0.5f) * pixelSize[0] - 1) * w, ((p[1] + 0.5f) * pixelSize[1] - up) * w,
                           (2 * std::clamp(p[2], 0.0f, 1.0f) - 1) * w, w};
        } else {
            std::array<float, 4> placed{};
            const std::array<float, 4> point{p[0], p[1], p[2], 1};
            if (bones.enabled) {
                const auto which = bones.At(i, {}), weight = weights.At(i, {});
                // Three weights are stored and the fourth is what remains to 1: 0.5, 0.3 and 0.1
                // leave 0.1.
                const float share[4] = {weight[0], weight[1], weight[2], 1 - weight[0] - weight[1] - weight[2]};
                // Each bone takes 12 floats, so the second row of bone 2 starts at 2 * 12 + 4 =
                // 28. point[3] is 1, which adds the fourth column as the translation. A world
                // matrix is not applied on this path.
                for (int b = 0; b < 4; ++b)
                    for (int row = 0; row < 3; ++row)
                        for (int column = 0; column < 4; ++column)
                            placed[row] +=
                                share[b] * bonePalette[size_t(which[b]) * 12 + row * 4 + column] * point[column];
                placed[3] = 1;
            } else {
                placed = world.empty() ? point : Times(world, 3, point);
            }
            const auto clip = Times(projection, 4, Times(view, 4, placed));
            // Flips y and stretches depth from 0..w to -w..w: a z of 3 with a w of 4 becomes 2.
            // The shift of half a pixel is multiplied by w so that it is still half a pixel after
            // the division.
            vertex.clip = {clip[0] + 0.5f * pixelSize[0] * clip[3], -clip[1] + 0.5f * pixelSize[1] * clip[3],
                           2 * clip[2] - clip[3], clip[3]};
        }
        frame.vertices.push_back(vertex);
    }

    BareDraw draw;
    draw.mode = mode;
    // Counted in indices, not bytes, and taken before this draw's own are appended.
    draw.firstIndex = frame.indices.size();
    draw.count = count;
    for (GLuint index : indices)
        frame.indices.push_back(GLuint(base) + index);
    // Without the uniform the tint keeps its default of ones, which leaves the vertex colour as it
    // is.
    if (const auto tint = UniformFloats(program, "tint", 4); !tint.empty())
        std::copy(tint.begin(), tint.end(), draw.tint.begin());
    draw.textures[0] = RecordTexture(frame, 0);
    draw.textures[1] = RecordTexture(frame, 1);
    // RecordTexture has moved the active unit, and the caller's later texture calls depend on it.
    glActiveTexture(activeTexture);
    GLboolean depthWrite = GL_FALSE;
    draw.blend = glIsEnabled(GL_BLEND);
    draw.depthTest = glIsEnabled(GL_DEPTH_TEST);
    draw.cull = glIsEnabled(GL_CULL_FACE);
    draw.decal = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    draw.depthWrite = depthWrite;
    glGetIntegerv(GL_CULL_FACE_MODE, &draw.cullFace);
    glGetIntegerv(GL_FRONT_FACE, &draw.frontFace);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw.framebuffer);
    glGetIntegerv(GL_VIEWPORT, draw.viewport.data());
    draw.scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, draw.scissorBox.data());
    glGetIntegerv(GL_BLEND_SRC_RGB, &draw.blendFactors[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &draw.blendFactors[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &draw.blendFactors[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &draw.blendFactors[3]);
    frame.draws.push_back(draw);

    // Through the saved pointer, because glDrawElements is libepoxy's macro for the pointer that
    // now leads here, and calling it would recurse without end.
    g_realDrawElements(mode, count, type, offset);
}

} // namespace

RecordedFrame RecordFrame(const std::function<void()>& drawFrame)
{
    drawFrame(); // The driver's entry points are looked up by now.
    RecordedFrame frame;
    g_recording = &frame;
    g_realDrawElements = epoxy_glDrawElements;
    epoxy_glDrawElements = RecordDrawElements;
    drawFrame();
    epoxy_glDrawElements = g_realDrawElements;
    // The frame is a local of this function, so the pointer must not outlast it.
    g_recording = nullptr;
    return frame;
}

namespace {

// ---- Replay ----------------------------------------------------------------------------------------------------

constexpr const char* kBareVertexShader = R"(#version 330 core
in vec4 clip;
in vec2 uv;
in vec2 uv2;
in vec4 colour;
uniform vec4 tint;
out vec2 firstUv;
out vec2 secondUv;
out vec4 shade;
void main()
{
    gl_Position = clip;
    firstUv = uv;
    secondUv = uv2;
    shade = tint * colour;
}
)";

// Each texture multiplies the shade, and the result leaves with its colour scaled by alpha: (1,
// 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0). The recorded blend factors then act on
// premultiplied colour.
constexpr const char* kBareFragmentShader = R"(#version 330 core
in vec2 firstUv;
in vec2 secondUv;
in vec4 shade;
uniform sampler2D first;
uniform sampler2D second;
uniform int textures;
out vec4 pixel;
void main()
{
    vec4 colour = shade;
    if (textures > 0)
        colour *= texture(first, firstUv);
    if (textures > 1)
        colour *= texture(second, secondUv);
    pixel = vec4(colour.rgb * colour.a, colour.a);
}
)";

// Throws if the source does not compile; otherwise the caller owns the shader and has to delete
// it.
GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (!done)
        throw std::runtime_error("the bare shader did not compile");
    return shader;
}

} // namespace

// Keeps a reference to the frame, not a copy, and Draw reads its list of draws from there, so the
// frame must outlive this object.
BareFrame::BareFrame(const RecordedFrame& frame) : m_frame(frame)
{
    m_program = glCreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kBareVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kBareFragmentShader);
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    // The order fixes locations 0 to 3, which the offsets and sizes below follow. Locations bound
    // after linking would have no effect until the next link.
    const char* names[] = {"clip", "uv", "uv2", "colour"};
    for (GLuint i = 0; i < 4; ++i)
        glBindAttribLocation(m_program, i, names[i]);
    glLinkProgram(m_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // glUniform1i writes to the program in use, so it is made current before its samplers get
    // their units.
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "first"), 0);
    glUniform1i(glGetUniformLocation(m_program, "second"), 1);
    m_tint = glGetUniformLocation(m_program, "tint");
    m_textureCount = glGetUniformLocation(m_program, "textures");

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(2, m_buffers);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.vertices.size() * sizeof(BareVertex)), frame.vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers the element buffer, so this has to be bound while the array is;
    // Draw then binds the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(frame.indices.size() * sizeof(GLuint)), frame.indices.data(),
                 GL_STATIC_DRAW);
    const size_t offsets[] = {offsetof(BareVertex, clip), offsetof(BareVertex, uv), offsetof(BareVertex, uv2),
                              offsetof(BareVertex, colour)};
    const GLint sizes[] = {4, 2, 2, 4};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        // Takes the buffer bound to GL_ARRAY_BUFFER at this moment, which is still the vertex
        // buffer.
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(BareVertex),
                              reinterpret_cast<const void*>(offsets[i]));
    }
    glBindVertexArray(0);

    for (const BareTexture& picture : frame.textures) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.rgba.data());
        // Only level 0 was recorded, so the smaller levels are made anew here.
        if (picture.mipmaps)
            glGenerateMipmap(GL_TEXTURE_2D);
        const GLint filter = picture.nearest ? GL_NEAREST : GL_LINEAR;
        // The default minifying filter expects mipmaps, and a texture with only one level would be
        // incomplete under it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, picture.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // One recorded wrap mode, that of S, serves both directions.
        const GLint wrap = picture.clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Pushed in the order of frame.textures, so the index in a BareDraw fits both lists.
        m_textures.push_back(name);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

BareFrame::~BareFrame()
{
    glDeleteTextures(GLsizei(m_textures.size()), m_textures.data());
    glDeleteBuffers(2, m_buffers);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteProgram(m_program);
}

void BareFrame::Draw()
{
    // No framebuffer has this name, so the first draw always binds and clears its target, even the
    // default framebuffer 0.
    GLint framebuffer = -1;
    glUseProgram(m_program);
    glBindVertexArray(m_vertexArray);
    // A bound sampler object would override the filters and wrap modes set on the textures.
    for (GLuint unit = 0; unit < 2; ++unit)
        glBindSampler(unit, 0);
    for (const BareDraw& draw : m_frame.draws) {
        if (draw.framebuffer != framebuffer) { // each target starts cleared, as the frame's do
            framebuffer = draw.framebuffer;
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(framebuffer));
            glViewport(draw.viewport[0], draw.viewport[1], draw.viewport[2], draw.viewport[3]);
            // Clears obey the depth mask and the scissor, which the previous draw may have left
            // closed; the draw's own values are set again below.
            glDepthMask(GL_TRUE);
            glDisable(GL_SCISSOR_TEST);
            const float black[] = {0, 0, 0, 1}, far = 1;
            glClearBufferfv(GL_COLOR, 0, black);
            glClearBufferfv(GL_DEPTH, 0, &far);
        }
        glViewport(draw.viewport[0], draw.viewport[1], draw.viewport[2], draw.viewport[3]);
        const auto toggle = [](GLenum what, bool on) { on ? glEnable(what) : glDisable(what); };
        toggle(GL_BLEND, draw.blend);
        glBlendFuncSeparate(draw.blendFactors[0], draw.blendFactors[1], draw.blendFactors[2], draw.blendFactors[3]);
        toggle(GL_DEPTH_TEST, draw.depthTest);
        glDepthMask(draw.depthWrite);
        toggle(GL_CULL_FACE, draw.cull);
        glCullFace(draw.cullFace);
        glFrontFace(draw.frontFace);
        toggle(GL_POLYGON_OFFSET_FILL, draw.decal);
        toggle(GL_SCISSOR_TEST, draw.scissor);
        if (draw.scissor)
            glScissor(draw.scissorBox[0], draw.scissorBox[1], draw.scissorBox[2], draw.scissorBox[3]);
        int textures = 0;
        for (GLuint unit = 0; unit < 2; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, draw.textures[unit] < 0 ? 0 : m_textures[size_t(draw.textures[unit])]);
            // Counts only textures without a gap from unit 0, as the shader reads them: {3, 5}
            // gives 2, {3, -1} gives 1 and {-1, 5} gives 0.
            textures += draw.textures[unit] >= 0 && textures == int(unit);
        }
        glUniform1i(m_textureCount, textures);
        glUniform4fv(m_tint, 1, draw.tint.data());
        // The offset is in bytes: a firstIndex of 300 starts at 1200. Indices were widened to 32
        // bits in the recording, whatever type the frame used.
        glDrawElements(draw.mode, draw.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(draw.firstIndex * sizeof(GLuint)));
    }
    glBindVertexArray(0);
    // Waits until the driver has finished, so an iteration pays for its own drawing and not for
    // what an earlier one queued.
    glFinish();
}

// Uploading and the first draw come before the loop over the state, so they are not timed.
void DrawBareFrames(benchmark::State& state, const RecordedFrame& frame)
{
    BareFrame bare(frame);
    bare.Draw();
    for (auto _ : state)
        bare.Draw();
    SetFrameCounters(state, frame);
}

void SetFrameCounters(benchmark::State& state, const RecordedFrame& frame)
{
    size_t triangles = 0;
    // A strip of 6 indices makes 4 triangles and one of fewer than 3 makes none; lines count for
    // nothing, and any other mode counts as separate triangles, 6 indices making 2.
    for (const BareDraw& draw : frame.draws)
        triangles += draw.mode == GL_TRIANGLE_STRIP ? std::max(draw.count - 2, 0)
                     : draw.mode == GL_LINES        ? 0
                                                    : draw.count / 3;
    state.counters["drawCalls"] = double(frame.draws.size());
    state.counters["triangles"] = double(triangles);
    state.counters["textures"] = double(frame.textures.size());
    state.counters["skinnedDraws"] = double(frame.skinned);
    std::set<GLint> targets;
    for (const BareDraw& draw : frame.draws)
        targets.insert(draw.framebuffer);
    state.counters["targets"] = double(targets.size());
}
