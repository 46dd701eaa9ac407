#pragma once
// The reference the graphics benchmarks hold the rendering context and the renderers against: a
// minimal OpenGL 3.3 program written for exactly the states drawn, on the same EGL surfaceless
// context and into the same target. It takes the device's vertices (what the context writes for
// the renderers' vertices), uploads them into one vertex buffer each frame and draws them in runs
// of one shader with a texture (each run's own, or the frame's), a vertex colour and vertex fog.
#include <epoxy/gl.h>

#include <vector>

#include "graphics/device/ContextQLR.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/GlContext.h"
#include "platform/video/VideoGpu.h"
#include "platform/video/VideoSurface.h"

class PlainGlProgram {
 public:
  struct Run {
    int first, count;  // vertices, three a triangle
    bool modulate, alphaTest, linear;
    platform::video::Surface* texture = nullptr;  // the frame's texture when null
    bool lines = false;                            // two vertices a line instead
  };

  PlainGlProgram(platform::video::GlContext* gl, std::vector<ContextQLR::TLVertex> vertices, int width, int height)
      : gl_(gl), vertices_(std::move(vertices)), width_(width), height_(height) {
    const char* vertex = R"(#version 330 core
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 diffuse;
layout(location = 2) in vec4 specular;
layout(location = 3) in vec2 uv;
uniform vec2 size;
out vec4 colour;
out float fog;
out vec2 coordinate;
void main() {
  float w = 1.0 / position.w;
  gl_Position = vec4(((position.xy + 0.5) / size * 2.0 - 1.0) * w, (position.z * 2.0 - 1.0) * w, w);
  colour = diffuse;
  fog = specular.a;
  coordinate = uv;
}
)";
    const char* fragment = R"(#version 330 core
uniform sampler2D image;
uniform int modulate;
uniform int alphaTest;
uniform vec3 fogColour;
in vec4 colour;
in float fog;
in vec2 coordinate;
out vec4 result;
void main() {
  vec4 texel = texture(image, coordinate);
  vec3 rgb = modulate != 0 ? texel.rgb * colour.rgb : texel.rgb;
  if (alphaTest != 0 && texel.a * 255.0 < 0.5) discard;
  result = vec4(mix(fogColour, rgb, fog), texel.a);
}
)";
    platform::video::GlContext::Scope scope(*gl_);
    program_ = platform::video::gpu::CompileProgram(vertex, fragment, nullptr);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 32, reinterpret_cast<void*>(16));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 32, reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    glGenSamplers(2, samplers_);
    for (int i = 0; i < 2; ++i) {
      const GLint filter = i == 0 ? GL_NEAREST : GL_LINEAR;
      glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
    }
  }
  ~PlainGlProgram() {
    platform::video::GlContext::Scope scope(*gl_);
    glDeleteSamplers(2, samplers_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
  }
  PlainGlProgram(const PlainGlProgram&) = delete;
  PlainGlProgram& operator=(const PlainGlProgram&) = delete;

  // Clears the target (colour and depth), draws the runs with depth test and waits for the GPU.
  void Frame(ImageBuffer& image, TextureHandle& texture, const std::vector<Run>& runs, float fogR, float fogG,
             float fogB) {
    platform::video::Surface& target = *image.BackSurface();
    platform::video::GlContext::Scope scope(*gl_);
    target.SyncToGpu();
    const uint32_t frameTexture = texture.surface->SyncToGpu()->texture;
    const uint32_t framebuffer = platform::video::gpu::Framebuffer(target.GpuImage(), true);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "size"), static_cast<float>(width_), static_cast<float>(height_));
    glUniform3f(glGetUniformLocation(program_, "fogColour"), fogR, fogG, fogB);
    glActiveTexture(GL_TEXTURE0);
    uint32_t bound = frameTexture;
    glBindTexture(GL_TEXTURE_2D, bound);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * 32), vertices_.data(), GL_STREAM_DRAW);
    const GLint modulate = glGetUniformLocation(program_, "modulate"), alphaTest = glGetUniformLocation(program_, "alphaTest");
    for (const Run& run : runs) {
      glUniform1i(modulate, run.modulate ? 1 : 0);
      glUniform1i(alphaTest, run.alphaTest ? 1 : 0);
      if (run.alphaTest) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
      const uint32_t wanted = run.texture != nullptr ? run.texture->SyncToGpu()->texture : frameTexture;
      if (wanted != bound) glBindTexture(GL_TEXTURE_2D, bound = wanted);
      glBindSampler(0, samplers_[run.linear ? 1 : 0]);
      glDrawArrays(run.lines ? GL_LINES : GL_TRIANGLES, run.first, run.count);
    }
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.MarkGpuWritten();
    glFinish();
  }

 private:
  platform::video::GlContext* gl_;
  std::vector<ContextQLR::TLVertex> vertices_;
  int width_, height_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0, samplers_[2] = {};
};

// A renderer vertex as the context hands it to the device (its own conversion, written once for
// the programs that draw the same vertices by hand): pixel centres, the depth-buffer z up to
// `far` and beyond it, rhw from the depth value, the colour packed.
template <class Vertex>
ContextQLR::TLVertex DeviceVertexOf(const Vertex& v, float far) {
  ContextQLR::TLVertex t{};
  t.x = v.x - 0.5f;
  t.y = v.y - 0.5f;
  t.z = v.z < far ? (v.z - 1) / (2 * far - 2) : 1 - far / (2 * v.z);
  t.rhw = 0.001f / v.w;
  t.diffuse = 0xFF000000u | static_cast<uint32_t>(v.r * 255) << 16 | static_cast<uint32_t>(v.g * 255) << 8 |
              static_cast<uint32_t>(v.b * 255);
  t.specular = v.specular;
  t.u = v.u;
  t.v = v.v;
  return t;
}
