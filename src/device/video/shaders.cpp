/*
 * Builds the GL program for a set of feature bits and keeps it for reuse. ShaderCache::Use looks a
 * program up and, when it is new, has Build make it: Link takes it from the program store or
 * compiles both sources behind a preamble of macros, and Build sets its fixed bindings and finds
 * its uniforms. The Describe functions tie vertex buffers to the attribute numbers that Link
 * assigns. Both rely on GL's current bindings, so the order of calls matters.
 */
#include "device/video/shaders.h"

#include "base/format.h"
#include "platform/log.h"

#include <string>

namespace {

constexpr GLuint kUploadTextureUnit = 2;

// Screen vertices arrive in pixels with 1/w in position.w. Place turns them into clip coordinates
// and multiplies by w, so GL's division gives back the same pixel while the UVs are interpolated
// in perspective; a 1/w of zero or less counts as w = 1. With a positive pixelSize.y, row 0 starts
// at -1, and with a negative one at +1. Buffered vertices go through the matrices instead: y is
// flipped, and a depth from 0 to w is spread over -w to w. The shifts by 16, 8, 0 and 24 pick red,
// green, blue and alpha out of the ARGB mask.
constexpr const char* kVertexSource = R"(
in vec4 position;
in vec4 colour;
in vec2 uv;
in vec2 uv2;
in vec3 normal;
in vec3 weights;
in uvec4 boneIndices;

invariant gl_Position; // A second pass over a surface runs another variant, and must land on the same depths.
out vec4 shade;
out vec2 firstUv;
out vec2 secondUv;
out float clearness; // 1 before the fog begins, 0 where it is complete.

uniform vec2 pixelSize; // In clip space; y is negative in the window, whose rows run upward.
uniform vec2 fogRange;  // clearness = x + y * w

#ifdef BUFFERED
uniform mat4x3 world;
uniform mat4 view;
uniform mat4 projection;
uniform vec4 tint;
uniform vec4 colourFloor; // 1 in the channels that are not to count.
uniform bool vertexColour;
uniform bool masked;
uniform uint colourMask;  // ARGB, ANDed with the shade's 8-bit channels while it is masked.
uniform bool litTwoSided;
uniform vec3 toLight;
uniform vec3 lightVector;
uniform vec3 diffuse;
uniform vec3 ambient;
layout(std140) uniform Bones { layout(row_major) mat4x3 bones[MAX_BONES]; };

mat4x3 Placement()
{
#ifdef SKINNED
    return bones[boneIndices.x] * weights.x + bones[boneIndices.y] * weights.y + bones[boneIndices.z] * weights.z +
           bones[boneIndices.w] * (1.0 - weights.x - weights.y - weights.z);
#else
    return world;
#endif
}

vec3 Light(vec3 facing, vec3 inCamera)
{
    float intensity = dot(facing, toLight) / max(length(facing), 1e-10);
    if (litTwoSided) {
        bool seenFromTheDarkSide = dot(inCamera, mat3(view) * facing) * dot(facing, lightVector) < 0.0;
        intensity = seenFromTheDarkSide ? 0.0 : abs(intensity);
    }
    return min(ambient + diffuse * clamp(intensity, 0.0, 1.0), 1.0);
}

vec4 Place()
{
    mat4x3 placement = Placement();
    vec4 inCamera = view * vec4(placement * vec4(position.xyz, 1.0), 1.0);
    shade = tint;
    if (vertexColour)
        shade *= colour;
#ifdef LIT
    shade.rgb *= Light(mat3(placement) * normal, inCamera.xyz);
#endif
    if (masked) {
        uvec4 channels = uvec4(round(clamp(shade, 0.0, 1.0) * 255.0));
        shade = vec4(channels & (uvec4(colourMask) >> uvec4(16u, 8u, 0u, 24u) & 255u)) / 255.0;
    }
    shade = max(shade, colourFloor);

    vec4 clip = projection * inCamera;
    return vec4(vec2(clip.x, -clip.y) + 0.5 * pixelSize * clip.w, 2.0 * clip.z - clip.w, clip.w);
}
#else
vec4 Place()
{
    shade = colour;
    float w = position.w > 0.0 ? 1.0 / position.w : 1.0;
    vec2 corner = vec2(-1.0, -sign(pixelSize.y)); // where pixel row 0 begins
    return vec4((position.xy + 0.5) * pixelSize + corner, 2.0 * clamp(position.z, 0.0, 1.0) - 1.0, 1.0) * w;
}
#endif

// The half pixel in both Place functions moves the game's pixel centres, which are whole numbers, onto OpenGL's.
void main()
{
    gl_Position = Place();
    firstUv = uv;
    secondUv = uv2;
    clearness = fogRange.x + fogRange.y * gl_Position.w;
}
)";

// The steps run in a fixed order: shade times first texture, then the second texture, then fog,
// then the cut-out test, and last the multiplication by alpha. CUT_OUT reads `texel`, which exists
// only under TEXTURE, so the two macros must come together, as StateFor sees to. The test uses the
// texture's own alpha, even where textureAlpha is false. An untextured primitive in a textured run
// has a texel of 1 and therefore passes it.
constexpr const char* kFragmentSource = R"(
in vec4 shade;
in vec2 firstUv;
in vec2 secondUv;
in float clearness;

out vec4 result; // The colour is already multiplied by alpha, which lets every blend honour it.

uniform sampler2D first;
uniform sampler2D second;
uniform vec3 fogColour;
uniform bool fogToColour;
uniform bool fogToNothing; // For the blends that only tint what is behind: the fog fades them out.
uniform bool textureAlpha; // Whether the texture's alpha counts; without it the texels are taken as opaque.

void main()
{
    vec4 c = shade;
#ifdef TEXTURE
    vec4 texel = texture(first, firstUv);
#if !defined(BUFFERED) && !defined(MULTIPLY_SECOND) && !defined(ADD_SECOND)
    // A screen primitive without a texture, drawn in the run of one with a texture, has a negative second UV.
    texel = secondUv.x < 0.0 ? vec4(1.0) : texel;
#endif
    c.rgb *= texel.rgb;
    c.a *= textureAlpha ? texel.a : 1.0;
#endif

#if defined(MULTIPLY_SECOND)
    c.rgb *= texture(second, secondUv).rgb;
#elif defined(ADD_SECOND)
    c.rgb = min(c.rgb + texture(second, secondUv).rgb, 1.0);
#endif

    // Chosen rather than weighed, so that a surface out of the fog keeps its colour to the last bit.
    float clear = clamp(clearness, 0.0, 1.0);
    c.rgb = fogToColour ? mix(fogColour, c.rgb, clear) : c.rgb;
    c.a *= fogToNothing ? clear : 1.0;

#ifdef CUT_OUT
    // Last of all: a texture read after it would take its mip level from neighbours that have stopped.
    if (texel.a < 0.5)
        discard;
#endif
    result = vec4(c.rgb * c.a, c.a);
}
)";

// Features that change the shader's text. Texture alpha and the two kinds of fog are missing here
// because the shader reads them from uniforms, which saves a variant for each.
const struct {
    uint32_t feature;
    const char* macro;
} kFeatureMacros[] = {
    {Feature::kTexture, "TEXTURE"},
    {Feature::kCutOut, "CUT_OUT"},
    {Feature::kMultiplySecond, "MULTIPLY_SECOND"},
    {Feature::kAddSecond, "ADD_SECOND"},
    {Feature::kBuffered, "BUFFERED"},
    {Feature::kSkinned, "SKINNED"},
    {Feature::kLit, "LIT"},
};

/// In the order of Attribute.
constexpr const char* kAttributeNames[] = {"position", "colour", "uv", "uv2", "normal", "weights", "boneIndices"};

constexpr GLsizei kLongestReport = 1024;

std::string Preamble(uint32_t features)
{
    // GLSL wants #version ahead of everything else, so the preamble starts with it and is placed
    // before the source. kTexture with kCutOut adds "#define TEXTURE" and "#define CUT_OUT", in
    // the table's order.
    std::string text = FormatText("#version 330 core\n#define MAX_BONES %d\n", kMaxBones);
    for (const auto& row : kFeatureMacros)
        if (features & row.feature)
            text += FormatText("#define %s\n", row.macro);
    return text;
}

void Attach(GLuint program, GLenum stage, const std::string& preamble, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    const char* pieces[] = {preamble.c_str(), source};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // A failure is logged and the shader attached all the same; the link then fails too and is
    // logged by Link.
    if (!compiled) {
        char report[kLongestReport] = {};
        glGetShaderInfoLog(shader, kLongestReport, nullptr, report);
        Log("A shader does not compile: %s", report);
    }
    glAttachShader(program, shader);
    // Deleting an attached shader just marks it, and GL frees it when the program goes.
    glDeleteShader(shader); // It lives as long as the program.
}

/// Everything that makes a program what it is, which names it in the program store.
std::string Recipe(const std::string& preamble)
{
    // The attribute names belong to the recipe because their order fixes the locations inside the
    // linked binary. A change to either source, a macro or a name gives another recipe, so an
    // older file is not taken for the new program.
    std::string recipe = preamble + kVertexSource + '\n' + preamble + kFragmentSource + '\n';
    for (const char* name : kAttributeNames)
        recipe += FormatText("%s\n", name);
    return recipe;
}

GlObject Link(uint32_t features, const ProgramStore& store)
{
    GlObject program(GlKind::Program);
    const std::string preamble = Preamble(features);
    const std::string recipe = Recipe(preamble);
    // When the store has nothing usable, the same program object is linked from source below.
    if (store.Load(program.Name(), recipe))
        return program;

    Attach(program.Name(), GL_VERTEX_SHADER, preamble, kVertexSource);
    Attach(program.Name(), GL_FRAGMENT_SHADER, preamble, kFragmentSource);
    // Locations take effect at the next link, so they are bound before it. Each equals the name's
    // place in the table, which must match Attribute, whose values the Describe functions pass to
    // GL.
    for (GLuint i = 0; i < std::size(kAttributeNames); ++i)
        glBindAttribLocation(program.Name(), i, kAttributeNames[i]);
    // Asks the driver to keep the binary at hand for store.Keep, and has to be set before linking.
    glProgramParameteri(program.Name(), GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program.Name());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
    if (!linked) {
        char report[kLongestReport] = {};
        glGetProgramInfoLog(program.Name(), kLongestReport, nullptr, report);
        Log("A shader program does not link: %s", report);
    } else {
        store.Keep(program.Name(), recipe);
    }
    // The driver lets go of what compiling needs, its library of the shading language's built-in functions above all,
    // so that a first start loads its textures and models into that memory. Few programs are compiled, and each
    // builds the library again in a few milliseconds; later starts take them from the store.
    glReleaseShaderCompiler();
    return program;
}

/// Leaves the new program current.
Program Build(uint32_t features, const ProgramStore& store)
{
    GlObject object = Link(features, store);
    const GLuint name = object.Name();
    // A uniform that this variant lacks gets location -1, which glUniform calls silently ignore,
    // so callers need not know which variant has which.
    const auto find = [name](const char* uniform) { return glGetUniformLocation(name, uniform); };

    // glUniform writes to the current program, so this comes first. Sampler units are part of a
    // program's own state and need setting just once, whether it was compiled or loaded.
    glUseProgram(name);
    glUniform1i(find("first"), kFirstTextureUnit);
    glUniform1i(find("second"), kSecondTextureUnit);
    if (const GLuint block = glGetUniformBlockIndex(name, "Bones"); block != GL_INVALID_INDEX)
        glUniformBlockBinding(name, block, kBoneBlockBinding);

    return {.object = std::move(object),
            .pixelSize = find("pixelSize"),
            .textureAlpha = find("textureAlpha"),
            .fogRange = find("fogRange"),
            .fogColour = find("fogColour"),
            .fogToColour = find("fogToColour"),
            .fogToNothing = find("fogToNothing"),
            .world = find("world"),
            .view = find("view"),
            .projection = find("projection"),
            .tint = find("tint"),
            .colourFloor = find("colourFloor"),
            .vertexColour = find("vertexColour"),
            .masked = find("masked"),
            .colourMask = find("colourMask"),
            .litTwoSided = find("litTwoSided"),
            .toLight = find("toLight"),
            .lightVector = find("lightVector"),
            .diffuse = find("diffuse"),
            .ambient = find("ambient")};
}

GLuint Enable(Attribute attribute)
{
    glEnableVertexAttribArray(static_cast<GLuint>(attribute));
    return static_cast<GLuint>(attribute);
}

} // namespace

void DescribeFloats(Attribute attribute, int count, int stride, size_t offset)
{
    // GL notes the buffer bound to GL_ARRAY_BUFFER at this moment, and files it in the bound
    // vertex array. Both must be bound before any of the Describe functions is called.
    glVertexAttribPointer(Enable(attribute), count, GL_FLOAT, GL_FALSE, stride, BufferOffset(offset));
}

void DescribeColour(int stride, size_t offset)
{
    // An ARGB word lies in memory as blue, green, red, alpha on a little-endian machine, which
    // GL_BGRA puts back in order. Normalised, a byte of 255 arrives as 1.0 and 128 as about 0.502.
    glVertexAttribPointer(Enable(Attribute::Colour), GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, BufferOffset(offset));
}

void DescribeBoneIndices(int stride, size_t offset)
{
    glVertexAttribIPointer(Enable(Attribute::BoneIndices), 4, GL_UNSIGNED_BYTE, stride, BufferOffset(offset));
}

ShaderCache::ShaderCache() : m_store(ProgramStoreFolder()) {}

void BindForUpload(GLuint texture)
{
    // Leaves the upload unit active and the texture bound to it, so the caller's glTexImage2D and
    // glTexParameteri calls reach this texture.
    glActiveTexture(GL_TEXTURE0 + kUploadTextureUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

const Program& ShaderCache::Use(uint32_t features)
{
    // Sets of features that differ just in bits dropped here share one program.
    features = Feature::ProgramBits(features);
    auto found = m_programs.find(features);
    if (found == m_programs.end())
        found = m_programs.emplace(features, Build(features, m_store)).first;
    else if (&found->second != m_current)
        glUseProgram(found->second.object.Name());
    m_current = &found->second;
    return *m_current;
}
