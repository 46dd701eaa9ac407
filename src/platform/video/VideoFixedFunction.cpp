// The shader family of the 3D device (VideoGpu.h): the fixed-function stages written as GLSL
// whose operations are constants of each program, so that the compiler keeps only what a
// combination uses.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/video/VideoDeviceStates.h"
#include "platform/video/VideoGpu.h"

namespace platform::video::gpu {
namespace {

// What a program passes from its vertices to its pixels: only what its stages read, since the
// rasteriser sets up every varying of every triangle.
constexpr const char* kVaryings = R"(
#if FLAT != 0
#define SHADE flat
#else
#define SHADE smooth
#endif
SHADE VARYING vec4 diffuse;
#if SPECULAR_USED != 0
SHADE VARYING vec4 specular;
#endif
#if FOG != 0
smooth VARYING float fogFactor;
#endif
#if TEXTURE != 0
#if PERSPECTIVE != 0
smooth VARYING vec2 uv;
#else
noperspective VARYING vec2 uv;
#endif
#endif
)";

// On a 640-pixel-wide target, x = 0 gives (0 + 0.5) / 640 * 2 - 1 = -0.9984, the centre of the
// first column. An rhw of 0.5 gives w = 2, which GL divides out again, so the position is
// unchanged and only the interpolation sees it. An rhw of zero or less falls back to w = 1. The y
// axis is not flipped: row 0 of the surface is row 0 of GL, which the scissor and the culling
// below count on. The fog factor travels in the alpha of the specular colour, even when the colour
// itself is unused.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 diffuseIn;
layout(location = 2) in vec4 specularIn;
layout(location = 3) in vec2 uvIn;
uniform vec2 targetSize;
void main() {
  // x, y are pixels with centres on integers, z is the depth-buffer value, w the rhw: the clip
  // position times 1 / rhw makes GL interpolate perspective-correctly by rhw.
  float w = position.w > 0.0 ? 1.0 / position.w : 1.0;
  vec2 ndc = (position.xy + 0.5) / targetSize * 2.0 - 1.0;
  gl_Position = vec4(ndc * w, (position.z * 2.0 - 1.0) * w, w);
  diffuse = diffuseIn;
#if SPECULAR_USED != 0
  specular = specularIn;
#endif
#if FOG != 0
  fogFactor = specularIn.a;
#endif
#if TEXTURE != 0
  uv = uvIn;
#endif
}
)";

// Arg takes its source from the low four bits, then spreads alpha (32), then inverts (16): 50 = 32
// + 16 + 2 reads 1 - texel.a in every channel. Each stage clamps to 0..1 before the next one reads
// it as current, so a sum or difference never carries its overflow on. The alpha test compares
// whole steps of 0..255: alpha 0.5 becomes floor(128.0) = 128, so alphaRef must be on that scale.
// Specular is added before fog, and neither changes the alpha that is tested. When unused,
// specular and fogFactor are constants, so the functions that name them still compile.
constexpr const char* kFragmentBody = R"(
uniform sampler2D stageTexture;
uniform sampler2D palette;
uniform vec3 fogColor;
uniform vec4 textureFactor;
uniform float alphaRef;
out vec4 fragColor;
vec4 texel, current;
#if SPECULAR_USED == 0
const vec4 specular = vec4(0.0);
#endif
#if FOG == 0
const float fogFactor = 1.0;
#endif

vec4 Arg(int arg) {
  int which = arg & 15;
  vec4 v = which == 0 ? diffuse : which == 1 ? current : which == 2 ? texel : which == 3 ? textureFactor : specular;
  if ((arg & 32) != 0) v = v.aaaa;
  if ((arg & 16) != 0) v = vec4(1.0) - v;
  return v;
}

vec4 Op(int op, vec4 a, vec4 b) {
  if (op == 3) return b;
  if (op == 4) return a * b;
  if (op == 5) return 2.0 * a * b;
  if (op == 6) return 4.0 * a * b;
  if (op == 7) return a + b;
  if (op == 8) return a + b - 0.5;
  if (op == 9) return 2.0 * (a + b - 0.5);
  if (op == 10) return a - b;
  if (op == 11) return a + b - a * b;
  if (op == 12) return mix(b, a, diffuse.a);
  if (op == 13) return mix(b, a, texel.a);
  if (op == 14) return mix(b, a, textureFactor.a);
  if (op == 15) return a + b * (1.0 - texel.a);
  if (op == 16) return mix(b, a, current.a);
  return a;
}

vec4 Stage(int colorOp, int colorArg1, int colorArg2, int alphaOp, int alphaArg1, int alphaArg2) {
  vec3 color = Op(colorOp, Arg(colorArg1), Arg(colorArg2)).rgb;
  float alpha = Op(alphaOp, Arg(alphaArg1), Arg(alphaArg2)).a;
  return clamp(vec4(color, alpha), 0.0, 1.0);
}

bool AlphaPasses(float alpha) {
  float a = floor(alpha * 255.0 + 0.5);
  if (ALPHA_FUNC == 1) return false;
  if (ALPHA_FUNC == 2) return a < alphaRef;
  if (ALPHA_FUNC == 3) return a == alphaRef;
  if (ALPHA_FUNC == 4) return a <= alphaRef;
  if (ALPHA_FUNC == 5) return a > alphaRef;
  if (ALPHA_FUNC == 6) return a != alphaRef;
  if (ALPHA_FUNC == 7) return a >= alphaRef;
  return true;
}

void main() {
#if TEXTURE == 3
  float index = texture(stageTexture, uv).r;
  texel = texelFetch(palette, ivec2(int(index * 255.0 + 0.5), 0), 0);
#elif TEXTURE == 2
  texel = vec4(texture(stageTexture, uv).rgb, 1.0);
#elif TEXTURE == 1
  texel = texture(stageTexture, uv);
#else
  texel = vec4(1.0);
#endif
  current = diffuse;
#if STAGES >= 1
  current = Stage(C0OP, C0A1, C0A2, A0OP, A0A1, A0A2);
#endif
#if STAGES >= 2
  current = Stage(C1OP, C1A1, C1A2, A1OP, A1A1, A1A2);
#endif
  vec4 color = current;
  if (SPECULAR != 0) color.rgb = min(color.rgb + specular.rgb, vec3(1.0));
  if (FOG != 0) color.rgb = mix(fogColor, color.rgb, clamp(fogFactor, 0.0, 1.0));
  if (ALPHA_FUNC != 0 && !AlphaPasses(color.a)) discard;
  fragColor = color;
}
)";

// Decides whether the specular varying exists at all. The answer must cover every way the pixel
// shader can read it, as a false one replaces the colour with constant zero. Only the first
// stageCount stages count, since the shader runs no others.
bool ReadsSpecular(const ProgramKey& key) {
  if (key.specular != 0) return true;
  for (int stage = 0; stage < key.stageCount; ++stage) {
    const StageSetup& s = key.stages[stage];
    for (const uint8_t arg : {s.colorArg1, s.colorArg2, s.alphaArg1, s.alphaArg2}) {
      // The mask drops the modifier bits, so an inverted or alpha-spread specular argument is
      // found as well.
      if ((arg & TextureArg::selectMask) == TextureArg::specular) return true;
    }
  }
  return false;
}

// The constants of a program: its stages' operations and what they read.
std::string Defines(const ProgramKey& key) {
  // The text is about 370 characters before its numbers are filled in. snprintf cuts a longer text
  // short without a word, so any define added here must still fit.
  char head[700];
  const StageSetup& s0 = key.stages[0];
  const StageSetup& s1 = key.stages[1];
  // GLSL wants the version directive ahead of everything else, which is why both sources begin
  // with this text. The values are matched to the names by position alone: a new define needs its
  // argument at the same place in the list.
  std::snprintf(head, sizeof head,
                "#version 330 core\n#define STAGES %d\n#define TEXTURE %d\n#define FLAT %d\n#define PERSPECTIVE %d\n"
                "#define FOG %d\n#define SPECULAR %d\n#define SPECULAR_USED %d\n#define ALPHA_FUNC %d\n"
                "#define C0OP %d\n#define C0A1 %d\n#define C0A2 %d\n#define A0OP %d\n#define A0A1 %d\n#define A0A2 %d\n"
                "#define C1OP %d\n#define C1A1 %d\n#define C1A2 %d\n#define A1OP %d\n#define A1A1 %d\n#define A1A2 %d\n",
                key.stageCount, key.texture, key.flat, key.perspective, key.fog, key.specular, ReadsSpecular(key) ? 1 : 0,
                key.alphaFunc, s0.colorOp, s0.colorArg1, s0.colorArg2, s0.alphaOp, s0.alphaArg1, s0.alphaArg2,
                s1.colorOp, s1.colorArg1, s1.colorArg2, s1.alphaOp, s1.alphaArg1, s1.alphaArg2);
  return head;
}

// Both sources must be built from the same key: the shared varyings are declared out here and in
// for the pixels, and the two sets have to agree for the program to link.
std::string VertexSource(const ProgramKey& key) {
  return Defines(key) + "#define VARYING out\n" + kVaryings + kVertexBody;
}

std::string FragmentSource(const ProgramKey& key) {
  return Defines(key) + "#define VARYING in\n" + kVaryings + kFragmentBody;
}

// A type without a case here is drawn as a triangle list.
GLenum GlPrimitive(uint32_t type) {
  switch (type) {
    case Primitive::pointList: return GL_POINTS;
    case Primitive::lineList: return GL_LINES;
    case Primitive::lineStrip: return GL_LINE_STRIP;
    case Primitive::triangleStrip: return GL_TRIANGLE_STRIP;
    case Primitive::triangleFan: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

// Factors without a case become GL_ONE. The two values that stand for a pair have no case either,
// so BlendPair handles them before it calls this.
GLenum GlBlend(uint32_t factor) {
  switch (factor) {
    case Blend::zero: return GL_ZERO;
    case Blend::srcColor: return GL_SRC_COLOR;
    case Blend::invSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case Blend::srcAlpha: return GL_SRC_ALPHA;
    case Blend::invSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::destAlpha: return GL_DST_ALPHA;
    case Blend::invDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case Blend::destColor: return GL_DST_COLOR;
    case Blend::invDestColor: return GL_ONE_MINUS_DST_COLOR;
    case Blend::srcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
  }
}

// A function without a case always passes.
GLenum GlCompare(uint32_t function) {
  switch (function) {
    case Compare::never: return GL_NEVER;
    case Compare::less: return GL_LESS;
    case Compare::equal: return GL_EQUAL;
    case Compare::lessEqual: return GL_LEQUAL;
    case Compare::greater: return GL_GREATER;
    case Compare::notEqual: return GL_NOTEQUAL;
    case Compare::greaterEqual: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

GLenum GlAddress(uint32_t mode) {
  switch (mode) {
    case Address::mirror: return GL_MIRRORED_REPEAT;
    case Address::clamp: return GL_CLAMP_TO_EDGE;
    case Address::border: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
  }
}

// In GL's names the first word is the filter inside a level and the last the one between levels:
// linear with a point mip filter gives GL_LINEAR_MIPMAP_NEAREST. Every min filter but point counts
// as linear, anisotropic included. Any other mip value reads the top level alone.
GLenum GlMinFilter(uint32_t min, uint32_t mip) {
  const bool linear = min != MinFilter::point;
  if (mip == MipFilter::point) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  if (mip == MipFilter::linear) return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  return linear ? GL_LINEAR : GL_NEAREST;
}

// The blend factors that stand for a pair: both source alpha, both inverse source alpha.
void BlendPair(const DrawSetup& setup, GLenum& src, GLenum& dest) {
  // The source factor alone selects a pair; destBlend is then ignored.
  if (setup.srcBlend == Blend::bothSrcAlpha) {
    src = GL_SRC_ALPHA;
    dest = GL_ONE_MINUS_SRC_ALPHA;
  } else if (setup.srcBlend == Blend::bothInvSrcAlpha) {
    src = GL_ONE_MINUS_SRC_ALPHA;
    dest = GL_SRC_ALPHA;
  } else {
    src = GlBlend(setup.srcBlend);
    dest = GlBlend(setup.destBlend);
  }
}

// Sets each of these states on every draw, switching off what the draw does not want, because the
// previous draw leaves its own behind.
void ApplyFixedState(const DrawSetup& setup) {
  glBindFramebuffer(GL_FRAMEBUFFER, setup.framebuffer);
  glViewport(0, 0, setup.targetWidth, setup.targetHeight);
  glEnable(GL_SCISSOR_TEST);
  // GL counts scissor rows from the bottom, but as surface rows are GL rows, top serves directly
  // as the lower edge.
  glScissor(setup.scissor.left, setup.scissor.top, setup.scissor.Width(), setup.scissor.Height());
  if (setup.blend) {
    GLenum src = GL_ONE, dest = GL_ZERO;
    BlendPair(setup, src, dest);
    glEnable(GL_BLEND);
    glBlendFunc(src, dest);
  } else {
    glDisable(GL_BLEND);
  }
  if (setup.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GlCompare(setup.depthFunc));
    // The mask matters only in this branch: with the depth test disabled GL writes no depth
    // either. A draw that should write depth without comparing therefore needs the test on with a
    // function that always passes.
    glDepthMask(setup.depthWrite ? GL_TRUE : GL_FALSE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // Transformed vertices are never clipped by depth: a value outside 0..1 is held at the range.
  glEnable(GL_DEPTH_CLAMP);
  // Surface rows are GL rows, so a triangle that turns clockwise on screen turns
  // counter-clockwise in GL's window coordinates.
  if (setup.cull == Cull::none) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    // For Cull::cw the front face is GL_CW, so GL's counter-clockwise triangles are the back faces
    // and go. Those are the ones that turn clockwise on screen.
    glFrontFace(setup.cull == Cull::cw ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);
  }
  if (setup.dither) glEnable(GL_DITHER); else glDisable(GL_DITHER);
  // Flat shading takes its colour from a triangle's first vertex, where GL would by default use
  // the last.
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
}

// The vertices and indices of draws go into rings that are given new storage only when they
// are full: a draw writes where no earlier draw of the frame reads, so nothing waits. A ring
// too small for a draw grows by doubling and never shrinks.
constexpr size_t kVertexRing = size_t{4} << 20;
// At two bytes an index this holds 524,288 indices.
constexpr size_t kIndexRing = size_t{1} << 20;

}  // namespace

// One linked program with its uniform locations and the values last sent to them. The GL name is
// deleted by FixedFunction's destructor, not by this struct.
struct FixedFunction::Program {
  ProgramKey key;
  GLuint program = 0;
  // A uniform the compiler removed keeps location -1, and GL silently ignores writes to it, so
  // SetUniforms need not know which ones a program has.
  GLint targetSize = -1, fogColor = -1, textureFactor = -1, alphaRef = -1;
  // What the uniforms hold: a program's constants are handed to the driver again only when one
  // changes, since the software rasteriser copies its whole pipeline state for every new set.
  float size[2] = {-1, -1}, fog[3] = {-1, -1, -1}, factor[4] = {-1, -1, -1, -1}, ref = -1;

  // glUniform writes to the program in use, so glUseProgram must come first; otherwise the held
  // values would no longer match what the program has.
  void SetUniforms(const DrawSetup& setup) {
    const float target[2] = {static_cast<float>(setup.targetWidth), static_cast<float>(setup.targetHeight)};
    if (Update(size, target)) glUniform2fv(targetSize, 1, size);
    if (Update(fog, setup.fogColor)) glUniform3fv(fogColor, 1, fog);
    if (Update(factor, setup.textureFactor)) glUniform4fv(textureFactor, 1, factor);
    if (ref != setup.alphaRef) {
      ref = setup.alphaRef;
      glUniform1f(alphaRef, ref);
    }
  }

  // Copies the wanted values and returns true only when they differ. Both arrays share the size N,
  // so a mismatch in length does not compile.
  template <size_t N>
  static bool Update(float (&held)[N], const float (&wanted)[N]) {
    if (std::equal(held, held + N, wanted)) return false;
    std::copy(wanted, wanted + N, held);
    return true;
  }
};

// Needs a current GL context. Returns null on failure, and the destructor of the half-made object
// then deletes what was generated.
std::unique_ptr<FixedFunction> FixedFunction::Create(std::string* error) {
  std::unique_ptr<FixedFunction> made(new FixedFunction());
  glGenVertexArrays(1, &made->vertexArray_);
  glGenBuffers(1, &made->vertices_.buffer);
  glGenBuffers(1, &made->indices_.buffer);
  // The vertex array must be bound before what follows: it records the index buffer, the enabled
  // attributes and, for each attribute, the vertex buffer bound at the time of its
  // glVertexAttribPointer call. Giving a buffer new storage later keeps its name, so this layout
  // stays valid.
  glBindVertexArray(made->vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, made->vertices_.buffer);
  made->vertices_.size = kVertexRing;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kVertexRing), nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->indices_.buffer);
  made->indices_.size = kIndexRing;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kIndexRing), nullptr, GL_STREAM_DRAW);
  const GLsizei stride = static_cast<GLsizei>(kTLVertexSize);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  // GL_BGRA reads the bytes as blue, green, red, alpha, the memory order of a little-endian
  // 0xAARRGGBB colour, and hands the shader rgba in 0..1. The offsets follow the record: four
  // floats to 16, two colours at 16 and 20, the texture coordinates at 24.
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(16));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(20));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(24));
  // Unbound so that a later index buffer binding elsewhere cannot alter this vertex array.
  glBindVertexArray(0);
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &made->maxAnisotropy_);
  }
  // An error still pending from earlier GL calls is reported here too.
  if (glGetError() != GL_NO_ERROR) {
    if (error != nullptr) *error = "the vertex arrays cannot be made";
    return nullptr;
  }
  return made;
}

// The context that made these objects must be current here.
FixedFunction::~FixedFunction() {
  for (const auto& program : programs_) glDeleteProgram(program->program);
  for (const auto& sampler : samplers_) glDeleteSamplers(1, &sampler.second);
  if (indices_.buffer != 0) glDeleteBuffers(1, &indices_.buffer);
  if (vertices_.buffer != 0) glDeleteBuffers(1, &vertices_.buffer);
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

// Finds the program of a key or compiles it at first use, so the first draw of a new combination
// pays for the compile. The pointer stays good as the list grows, since the list holds owning
// pointers. Null when the program cannot be built.
FixedFunction::Program* FixedFunction::ProgramFor(const ProgramKey& key) {
  for (const auto& program : programs_) {
    if (program->key == key) return program.get();
  }
  std::string error;
  const std::string vertex = VertexSource(key), fragment = FragmentSource(key);
  const GLuint id = CompileProgram(vertex.c_str(), fragment.c_str(), &error);
  if (id == 0) return nullptr;
  auto program = std::make_unique<Program>();
  program->key = key;
  program->program = id;
  program->targetSize = glGetUniformLocation(id, "targetSize");
  program->fogColor = glGetUniformLocation(id, "fogColor");
  program->textureFactor = glGetUniformLocation(id, "textureFactor");
  program->alphaRef = glGetUniformLocation(id, "alphaRef");
  // The sampler units belong to the program and are set once: unit 0 for the stage texture, unit 1
  // for the palette, as Draw binds them.
  glUseProgram(id);
  glUniform1i(glGetUniformLocation(id, "stageTexture"), 0);
  glUniform1i(glGetUniformLocation(id, "palette"), 1);
  programs_.push_back(std::move(program));
  return programs_.back().get();
}

// Sampler objects are shared by all draws with an equal setup and kept until the destructor. A
// cached one must not be modified afterwards.
uint32_t FixedFunction::SamplerFor(const SamplerSetup& setup) {
  for (const auto& [known, sampler] : samplers_) {
    if (known == setup) return sampler;
  }
  GLuint sampler = 0;
  glGenSamplers(1, &sampler);
  const bool magLinear = setup.magFilter != MagFilter::point;
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GlMinFilter(setup.minFilter, setup.mipFilter)));
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlAddress(setup.addressU)));
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlAddress(setup.addressV)));
  glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, setup.lodBias);
  const bool anisotropic = setup.magFilter == MagFilter::anisotropic || setup.minFilter == MinFilter::anisotropic;
  if (anisotropic && maxAnisotropy_ > 1.0f) {
    const float wanted = static_cast<float>(setup.maxAnisotropy);
    // Held to the device's limit: 16 wanted on a device that offers 8 gives 8.
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, wanted < maxAnisotropy_ ? wanted : maxAnisotropy_);
  }
  samplers_.emplace_back(setup, sampler);
  return sampler;
}

// Copies data into the ring and returns its byte offset. The ring's buffer must already be bound
// to target, since both the new storage and the mapping go through that binding.
size_t FixedFunction::Stream(uint32_t target, Ring& ring, const void* data, size_t bytes) {
  // Vertices stay whole records from the ring's start.
  size_t at = (ring.used + kTLVertexSize - 1) / kTLVertexSize * kTLVertexSize;
  // The offset was rounded up to a whole record: with 32-byte records, 70 bytes used gives 96.
  // Draw divides it by the record size to get a first vertex, which would be wrong for an offset
  // between records.
  if (at + bytes > ring.size) {
    // Fresh storage instead of waiting for the draws that read the old; the driver frees the old
    // once they are done.
    while (ring.size < bytes) ring.size *= 2;
    // The size only doubles when the draw alone exceeds it: a 10 MiB draw takes a 4 MiB ring to 16
    // MiB, while a merely full ring is replaced at the same size.
    glBufferData(target, static_cast<GLsizeiptr>(ring.size), nullptr, GL_STREAM_DRAW);
    at = 0;
  }
  // Unsynchronized mapping is allowed because the range from here on has not been handed out since
  // the storage was last renewed. Writing any lower in the ring could change vertices that a
  // queued draw still has to read.
  const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
  void* memory = glMapBufferRange(target, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), access);
  if (memory != nullptr) {
    std::memcpy(memory, data, bytes);
    glUnmapBuffer(target);
  }
  ring.used = at + bytes;
  return at;
}

// Draws count vertices, through the indices when indexCount is above zero; with zero, indices is
// not read. Returns false when the program cannot be built, before any of the draw's state is set.
bool FixedFunction::Draw(const DrawSetup& setup, uint32_t primitive, const uint8_t* vertices, uint32_t count,
                         const uint16_t* indices, uint32_t indexCount) {
  Program* program = ProgramFor(setup.key);
  if (program == nullptr) return false;
  ApplyFixedState(setup);
  glUseProgram(program->program);
  program->SetUniforms(setup);
  if (setup.texture != nullptr && setup.key.texture != 0) {
    // The palette goes first so that unit 0 is left as the active one.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, setup.texture->palette);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, setup.texture->texture);
    // Works on a copy, as the texture itself can overrule the filters that were asked for.
    SamplerSetup sampler = setup.sampler;
    // A mipmapping filter on a texture that lacks its lower levels can make it incomplete, and GL
    // then samples black.
    if (setup.texture->levels <= 1) sampler.mipFilter = MipFilter::none;
    if (setup.key.texture == 3) sampler.magFilter = sampler.minFilter = sampler.mipFilter = 1;  // indices never blend
    // A sampler object overrides the texture's own filter and wrap parameters, so one texture can
    // be drawn with different setups.
    glBindSampler(0, SamplerFor(sampler));
  }
  // Brings back the index buffer along with the attributes. The GL_ARRAY_BUFFER binding is not
  // part of a vertex array, so it is bound separately for Stream to write through.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.buffer);
  const size_t vertexBytes = static_cast<size_t>(count) * kTLVertexSize;
  const auto first = static_cast<GLint>(Stream(GL_ARRAY_BUFFER, vertices_, vertices, vertexBytes) / kTLVertexSize);
  if (indexCount > 0) {
    const size_t at = Stream(GL_ELEMENT_ARRAY_BUFFER, indices_, indices, size_t{indexCount} * 2);
    // The base vertex is added to each index, so indices count from the draw's own first vertex:
    // index 2 with first = 3 reads record 5. It also lets 16-bit indices reach records beyond
    // 65,535 in the ring.
    glDrawElementsBaseVertex(GlPrimitive(primitive), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(at), first);
  } else {
    glDrawArrays(GlPrimitive(primitive), first, static_cast<GLsizei>(count));
  }
  // Program, sampler, vertex array, scissor and target stay as the draw left them: the next draw
  // mostly wants the same, and changing any of them makes the software rasteriser copy its whole
  // pipeline state again. Every other user of GL sets what it relies on.
  return true;
}

}  // namespace platform::video::gpu
