/*
 * Moves pixels between CPU memory and OpenGL textures, and draws those textures into framebuffers.
 * An Image gets its storage in Prepare and its contents from Upload and, when palettised,
 * UploadPalette; Framebuffer turns it into a render target and ReadBack brings its pixels back to
 * memory. Both directions ask TransferOf whether GL can take the words as they are or has to go
 * through ToBgra and FromBgra. Presenter draws a rectangle of an Image with a program built by
 * CompileProgram. All of it works on the state of the current GL context, and much of that state
 * stays changed afterwards.
 */
#include "platform/video/VideoGpu.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

namespace platform::video::gpu {
namespace {

// The format and type pair GL is given for client memory, for uploads and read-backs alike. With
// `convert` set, the pair describes the packed words of ToBgra, not the image's own.
struct Transfer {
  GLenum format = 0, type = 0;
  bool convert = false;  // masks GL cannot read directly: go through 8-8-8-8
};

// The alpha mask is left out of the comparison, so 555 shares a transfer with 1555 and x888 with
// 8888; the unused bits of the x formats then land in the texture's alpha. The _REV types put the
// first component in the lowest bits, so BGRA has blue lowest, as the masks do.
Transfer TransferOf(const PixelFormat& f) {
  if (f.palettized) return {GL_RED, GL_UNSIGNED_BYTE};
  const auto same = [&](const PixelFormat& g) {
    return f.bitCount == g.bitCount && f.redMask == g.redMask && f.greenMask == g.greenMask && f.blueMask == g.blueMask;
  };
  if (same(kFormat565)) return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
  if (same(kFormat555)) return {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
  if (same(kFormat4444)) return {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
  if (same(kFormatX888)) return {GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
  return {GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true};
}

// memcpy allows any alignment. The bytes fill the low end of a zeroed word, which relies on a
// little-endian host and on `bytes` being at most 4.
uint32_t ReadPixel(const uint8_t* at, uint32_t bytes) {
  uint32_t value = 0;
  std::memcpy(&value, at, bytes);
  return value;
}

// One channel of a pixel widened to 8 bits.
uint32_t Channel8(uint32_t pixel, uint32_t mask) {
  // An absent channel has to leave here: with no bits, the shift would be 32 and the widening loop
  // would never advance.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const uint32_t value = (pixel & mask) >> shift;
  if (bits >= 8) return value >> (bits - 8);
  // Repeat the bits until there are eight: full scale stays full scale.
  uint32_t wide = 0;
  // For 5 bits of value 16 the loop runs twice: 16, then (16 << 5) | 16 = 528 with 10 bits held;
  // 528 >> 2 gives 132. Value 31 gives 1023 >> 2 = 255.
  int have = 0;
  for (; have < 8; have += bits) wide = (wide << bits) | value;
  return (wide >> (have - 8)) & 0xff;
}

// The reverse of Channel8, by cutting low bits: 132 >> 3 is 16 again, so channels of up to 8 bits
// survive the round trip unchanged. Wider ones lose their low bits.
uint32_t Narrow(uint32_t value8, uint32_t mask) {
  if (mask == 0) return 0;
  const int bits = std::popcount(mask);
  const uint32_t value = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
  return (value << std::countr_zero(mask)) & mask;
}

// `pixels` is the top left of the whole level and `rect` selects from it, while `out` holds just
// the rectangle, with no gaps between rows. A format without alpha comes out opaque.
void ToBgra(const PixelFormat& f, const uint8_t* pixels, int32_t pitch, const Rect& rect, std::vector<uint32_t>& out) {
  out.resize(static_cast<size_t>(rect.Width()) * static_cast<size_t>(rect.Height()));
  const uint32_t bytes = f.BytesPerPixel();
  size_t i = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
    for (int x = rect.left; x < rect.right; ++x) {
      const uint32_t p = ReadPixel(row + static_cast<size_t>(x) * bytes, bytes);
      const uint32_t alpha = f.alphaMask != 0 ? Channel8(p, f.alphaMask) : 0xff;
      out[i++] = (alpha << 24) | (Channel8(p, f.redMask) << 16) | (Channel8(p, f.greenMask) << 8) | Channel8(p, f.blueMask);
    }
  }
}

// Takes packed rows of the whole image and writes them `pitch` bytes apart; bytes past `width`
// pixels in a row are not touched. Channels without a mask add nothing to the word.
void FromBgra(const PixelFormat& f, const std::vector<uint32_t>& in, int width, int height, uint8_t* pixels,
              int32_t pitch) {
  const uint32_t bytes = f.BytesPerPixel();
  size_t i = 0;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      const uint32_t c = in[i++];
      const uint32_t p = Narrow(c >> 24, f.alphaMask) | Narrow((c >> 16) & 0xff, f.redMask) |
                         Narrow((c >> 8) & 0xff, f.greenMask) | Narrow(c & 0xff, f.blueMask);
      std::memcpy(row + static_cast<size_t>(x) * bytes, &p, bytes);
    }
  }
}

// GL rounds the start of each row up to this alignment, so it must divide the pitch. With a pitch
// of 6, an alignment of 4 would step 8 bytes per row; 2 keeps it at 6.
GLint UnpackAlignment(int32_t pitch) { return pitch % 4 == 0 ? 4 : pitch % 2 == 0 ? 2 : 1; }

// Returns 0 on failure, with the shader already deleted and at most 511 characters of the log in
// `error`, which may be null.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[512] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  if (error != nullptr) *error = std::string("shader: ") + log;
  glDeleteShader(shader);
  return 0;
}

// Needs no vertex buffer: vertex numbers 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1) of
// a triangle strip. Corner y 0 maps to clip y +1, so the top of the source rectangle lands at the
// top of the viewport.
constexpr const char* kVertexShader = R"(#version 330 core
uniform vec4 sourceRect;
out vec2 uv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  uv = mix(sourceRect.xy, sourceRect.zw, corner);
  gl_Position = vec4(corner.x * 2.0 - 1.0, 1.0 - corner.y * 2.0, 0.0, 1.0);
}
)";

// An index arrives as index / 255; scaling by 255 and adding 0.5 before truncation recovers it
// exactly, 200 as 200. This needs nearest filtering, since a blend of two indices would name an
// unrelated palette entry.
constexpr const char* kFragmentShader = R"(#version 330 core
uniform sampler2D image;
uniform sampler2D palette;
uniform int palettized;
in vec2 uv;
out vec4 color;
void main() {
  vec4 texel = texture(image, uv);
  if (palettized != 0) texel = texelFetch(palette, ivec2(int(texel.r * 255.0 + 0.5), 0), 0);
  color = vec4(texel.rgb, 1.0);
}
)";

}  // namespace

// A call with nothing changed keeps the texture and its contents. Otherwise the new storage is
// undefined until Upload fills it.
bool Prepare(Image& image, int width, int height, const PixelFormat& format, int levels) {
  if (image.texture != 0 && image.width == width && image.height == height && image.format == format &&
      image.levels == levels) {
    return true;
  }
  // The framebuffer, depth buffer and palette go too, as they belong to the old texture and its
  // size.
  Release(image);
  image.width = width;
  image.height = height;
  image.format = format;
  image.levels = levels;
  glGenTextures(1, &image.texture);
  glBindTexture(GL_TEXTURE_2D, image.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // GL's default would expect a full mip chain and treat a shorter one as incomplete under a mip
  // filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  const GLint internal = format.palettized ? GL_R8 : GL_RGBA8;
  // At 64 by 16, level 5 is 2 by 1: the height shifts to 0 and is raised to 1.
  for (int level = 0; level < levels; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, internal, std::max(1, width >> level), std::max(1, height >> level), 0,
                 format.palettized ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  if (format.palettized) {
    glGenTextures(1, &image.palette);
    glBindTexture(GL_TEXTURE_2D, image.palette);
    // The default minifying filter uses mip levels, which this single-level texture lacks; it
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  return glGetError() == GL_NO_ERROR;
}

// Resetting the struct clears the names, so a second call does nothing and the next Prepare starts
// afresh.
void Release(Image& image) {
  if (image.framebuffer != 0) glDeleteFramebuffers(1, &image.framebuffer);
  if (image.depth != 0) glDeleteRenderbuffers(1, &image.depth);
  if (image.texture != 0) glDeleteTextures(1, &image.texture);
  if (image.palette != 0) glDeleteTextures(1, &image.palette);
  image = Image{};
}

// `pixels` points at the level's first pixel, not the rectangle's, and `rect` must lie inside the
// level.
void Upload(Image& image, const uint8_t* pixels, int32_t pitch, const Rect& rect, int level) {
  if (image.texture == 0 || rect.Empty()) return;
  const Transfer transfer = TransferOf(image.format);
  glBindTexture(GL_TEXTURE_2D, image.texture);
  if (transfer.convert) {
    std::vector<uint32_t> converted;
    ToBgra(image.format, pixels, pitch, rect, converted);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, level, rect.left, rect.top, rect.Width(), rect.Height(), transfer.format,
                    transfer.type, converted.data());
    return;
  }
  const uint32_t bytes = image.format.BytesPerPixel();
  glPixelStorei(GL_UNPACK_ALIGNMENT, UnpackAlignment(pitch));
  // Row length counts pixels, so the pitch has to be a whole number of them: 1280 bytes at 16 bits
  // is 640. A rectangle at left 10, top 2 then starts at byte 2 * 1280 + 20 = 2580.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / static_cast<int32_t>(bytes));
  const uint8_t* first = pixels + static_cast<ptrdiff_t>(rect.top) * pitch + static_cast<ptrdiff_t>(rect.left) * bytes;
  glTexSubImage2D(GL_TEXTURE_2D, level, rect.left, rect.top, rect.Width(), rect.Height(), transfer.format,
                  transfer.type, first);
  // Row length is context state; left set, it would skew later uploads that expect packed rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Red in the low byte of a little-endian word is the first byte in memory, which matches GL_RGBA.
// Images without a palette texture are skipped.
void UploadPalette(Image& image, const uint32_t* entries) {
  if (image.palette == 0) return;
  glBindTexture(GL_TEXTURE_2D, image.palette);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, entries);
}

uint32_t Framebuffer(Image& image, bool withDepth) {
  if (image.texture == 0) return 0;
  // A framebuffer made without depth falls through when depth is now wanted, and gets it added
  // below. One that failed its check keeps answering 0 without another attempt.
  if (image.framebuffer != 0 && (!withDepth || image.depth != 0)) return image.framebufferComplete ? image.framebuffer : 0;
  if (image.framebuffer == 0) {
    glGenFramebuffers(1, &image.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.texture, 0);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
  }
  if (withDepth && image.depth == 0) {
    glGenRenderbuffers(1, &image.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, image.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, image.width, image.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, image.depth);
  }
  // One verdict serves both kinds of request, and depth once attached stays, so it is checked
  // again after the addition.
  image.framebufferComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image.framebufferComplete ? image.framebuffer : 0;
}

// Texture row 0 goes to the first row of `pixels`, the order Upload stored it in, so nothing is
// flipped here. When there is no complete framebuffer, `pixels` stays as it was.
void ReadBack(Image& image, uint8_t* pixels, int32_t pitch) {
  // Comes before the read binding below, because making a framebuffer ends with framebuffer 0
  // bound.
  const uint32_t framebuffer = Framebuffer(image, false);
  if (framebuffer == 0) return;
  const Transfer transfer = TransferOf(image.format);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (transfer.convert || image.format.palettized) {
    // Indices do not survive rendering: a palettised target reads back its red channel.
    std::vector<uint32_t> bgra(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    glReadPixels(0, 0, image.width, image.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bgra.data());
    if (image.format.palettized) {
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
          pixels[static_cast<ptrdiff_t>(y) * pitch + x] =
              static_cast<uint8_t>((bgra[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] >> 16) & 0xff);
        }
      }
    } else {
      FromBgra(image.format, bgra, image.width, image.height, pixels, pitch);
    }
  } else {
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch / static_cast<int32_t>(image.format.BytesPerPixel()));
    glReadPixels(0, 0, image.width, image.height, transfer.format, transfer.type, pixels);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// The fragment shader is not compiled once the vertex shader has failed, so `error` describes the
// first failure.
uint32_t CompileProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
  if (fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go away with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  char log[512] = {};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  if (error != nullptr) *error = std::string("link: ") + log;
  glDeleteProgram(program);
  return 0;
}

std::unique_ptr<Presenter> Presenter::Create(std::string* error) {
  std::unique_ptr<Presenter> presenter(new Presenter());
  const GLuint program = CompileProgram(kVertexShader, kFragmentShader, error);
  if (program == 0) return nullptr;
  presenter->program_ = program;
  presenter->sourceLocation_ = glGetUniformLocation(program, "sourceRect");
  presenter->paletteFlagLocation_ = glGetUniformLocation(program, "palettized");
  glUseProgram(program);
  // Sampler units are stored in the program, so setting them once is enough; Draw has to bind the
  // image to unit 0 and the palette to unit 1 to match.
  glUniform1i(glGetUniformLocation(program, "image"), 0);
  glUniform1i(glGetUniformLocation(program, "palette"), 1);
  glUseProgram(0);
  // The core profile refuses to draw without a vertex array bound, even when no attributes are
  // read.
  glGenVertexArrays(1, &presenter->vertexArray_);
  return presenter;
}

Presenter::~Presenter() {
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
  if (program_ != 0) glDeleteProgram(program_);
}

void Presenter::Draw(const Image& image, const Rect& source, uint32_t framebuffer, int framebufferHeight,
                     const Rect& target) {
  if (image.texture == 0 || target.Empty() || source.Empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // GL counts rows from the bottom: in a framebuffer 480 high, a target from 0 to 100 gets
  // viewport y 380.
  glViewport(target.left, framebufferHeight - target.bottom, target.Width(), target.Height());
  // Earlier draws may have left these on. They are not restored, so whoever draws next must set
  // what it needs.
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_);
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  glUniform4f(sourceLocation_, static_cast<float>(source.left) / w, static_cast<float>(source.top) / h,
              static_cast<float>(source.right) / w, static_cast<float>(source.bottom) / h);
  glUniform1i(paletteFlagLocation_, image.format.palettized ? 1 : 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, image.palette);
  // Unit 0 is made active last because the other functions here bind textures to whichever unit is
  // active.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, image.texture);
  glBindSampler(0, 0);  // the image's own filtering, not what the last draw sampled with
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glUseProgram(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ClearFramebuffer(uint32_t framebuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The scissor test limits glClear as well; left on, part of the framebuffer would keep its old
  // pixels.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Rows are copied in place, without a flip. The scissor would clip the blit, and the final bind
// resets both the read and the draw binding.
void CopyToWindow(uint32_t framebuffer, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// `rgba` needs room for width * height * 4 bytes. GL delivers the bottom row first, so the rows go
// through a buffer and are copied in reverse: with a height of 480, output row 0 is row 479 of the
// buffer.
void ReadFramebuffer(uint32_t framebuffer, int width, int height, uint8_t* rgba) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::memcpy(rgba + rowBytes * static_cast<size_t>(y), rows.data() + rowBytes * static_cast<size_t>(height - 1 - y),
                rowBytes);
  }
}

}  // namespace platform::video::gpu
