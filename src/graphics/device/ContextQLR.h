#pragma once
// The rendering context of one renderer: draws into an image buffer through the display's one
// 3D device, which every context shares.
//
// At the start of its frame a context makes its buffer's back surface the device's render target
// (the Z buffer moves with it), clears the depth and begins the scene; FinishFrame draws what is
// pending and the alpha batch and ends the scene. Render states are chosen as one of 90
// numbered states (RestoreState): a table of device state blocks built once per device and
// shared by the contexts (ContextStateTable.h), so a change of state costs one block applied.
// Single changes go through SetState by type.
//
// Primitives (points, lines, triangle lists and fans) are appended to the context's vertex
// buffer of 32-byte transformed-and-lit vertices and drawn as one call when the primitive type,
// state, texture, blend, filter or scissor changes, the buffer is full, or the frame ends; fans
// and strips become indexed lists so that many small primitives share a call. A primitive that
// does not fit the buffer is split, never written past its end; non-finite positions drop the
// primitive and depth values outside 0..1 are held at the range, each counted. Primitives drawn
// in the blended states are deferred into the alpha batch and drawn far to near at the frame's
// end (IsBlendedState).
//
// Lost surfaces and vertex-buffer faults advance a program-wide generation (the level): a
// context whose buffer belongs to an older generation drops primitives until its next frame
// start or finish rebuilds the buffer and the state table.
//
// One thread uses a context at a time; the level and the table are program-wide.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/device/BatchPool.h"
#include "platform/video/VideoDevice3D.h"

class DXContext;
class ImageBuffer;
class TextureHandle;
struct ObjectVertexPools;
namespace platform::video {
class Display;
class Surface;
}  // namespace platform::video

class ContextQLR {
 public:
  // State bits: the values of SetState types 1 (enable) and 2 (disable).
  enum StateBit : uint32_t {
    Gouraud = 0x1,
    Texturing = 0x2,
    Modulation = 0x4,
    ZBuffering = 0x8,
    Fog = 0x10,
    Scissoring = 0x100,
    Clipping = 0x200,
    Blending = 0x400,
    Filtering = 0x2000,
    Transparency = 0x4000,
    NoPerspective = 0x200000,
    Dithering = 0x10000000,
    FogStage = 0x20000000,
  };
  static constexpr int kStateCount = 90;
  static constexpr uint32_t kVertexSize = platform::video::kTLVertexSize;

  // A vertex as the device takes it (32 bytes; colours 0xAARRGGBB).
  struct TLVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
  };

  // A vertex of the renderers, as DrawVertexList reads it.
  struct VertexRecord {
    float x, y, z, unused, r, g, b, a, u, v, w;
    uint32_t specular;
  };

  // The argument record of Compose.
  struct ComposeArgs {
    uint32_t mode = 0;  // low byte 1: transparent image
    uint32_t unused = 0;
    const int* destRect = nullptr;  // left, top, right, bottom
    int imageWidth = 0, imageHeight = 0;
    const int* sourceRect = nullptr;  // none: the whole image
    int xOrigin = 0, yOrigin = 0;
    std::vector<TextureHandle*> tiles;  // row by row
    float scale = 1.0f, pixelScale = 1.0f;
    int xOffset = 0, yOffset = 0;
    bool snap = false;
    float angle = 0.0f;
    int centreX = 0, centreY = 0;
    bool pointSampled = false;  // texel for texel, unfiltered (a picture at its own size)
  };

  ContextQLR();
  virtual ~ContextQLR();
  ContextQLR(const ContextQLR&) = delete;
  ContextQLR& operator=(const ContextQLR&) = delete;

  bool Setup(ImageBuffer* image, DXContext* context);
  void Cleanup();
  void StartFrame();
  void FinishFrame();

  // Virtual so that a context can watch its own state calls.
  virtual int SetState(uint16_t type, uint32_t value);
  void SetColor(uint32_t colour);
  void SetClearColor(uint32_t colour);
  void Clear(uint32_t flags);
  void SelectTexture(const TextureHandle* handle);
  void SetRenderTargetSurface(std::shared_ptr<platform::video::Surface> surface);
  void SetScissorRect(int left, int top, int right, int bottom);
  void LockViewport() { viewportLocked_ = true; }
  void UnlockViewport() { viewportLocked_ = false; }
  void UpdateViewport();
  void SetFog(uint32_t colour, float percentage);
  void CreateVB();
  void RestoreRenderingStates();
  // Forgets the current state, texture and colour.
  void InvalidateState();

  // The state table (ContextStateTable.cpp).
  void SetupQLRState(int flags);
  void CleanupQLRState(int flags);
  void SetStateTable(int n, int flags);
  void ClearStateTable(int n);
  void BuildState(int n, int flags);
  void RestoreState(int n);
  void RecordStateBits(int type, uint32_t value);

  // Primitives (ContextPrimitives.cpp).
  void SetPrimitiveType(int type);
  bool LockVB(int n, uint8_t** vertices);
  int FlushPrimitives();
  void Draw2DPoint(float x, float y);
  void Draw2DLine(float x0, float y0, float x1, float y1);
  // Each point: screen x, screen y, view depth.
  void DrawLine(const float* a, const float* b);
  void DrawPrimitive(int type, uint16_t ignored, uint16_t count, const void* positions, uint16_t stride);
  void DrawVertices(int type, int kind, int count, const void* records, int stride);
  void DrawVertexList(int type, int kind, int count, const VertexRecord* const* vertices);
  // The object library's primitives (ContextObjectPrimitives.cpp), read from `pools`.
  void SetObjectPools(const ObjectVertexPools* pools) { objectPools_ = pools; }
  void DrawPoly(uint32_t flags, int count, const int* points, const int* colours, const int* intensities,
                const float* uvs, bool forceColour);
  void DrawPoints(int mode, int count, const int* points);

  // The alpha batch (ContextAlphaBatch.cpp).
  static bool IsBlendedState(int n);
  void StartAlphaBatch();
  bool IsAlphaBatching() const { return batching_; }
  void FlushAlphaBatch();
  BatchEntry* NewBatchEntry(int n);
  void DrawAlphaBatch();
  void ComputeBatchKeys();
  void SortAlphaBatch();

  // Textured image composition (ContextCompose.cpp).
  int Compose(ComposeArgs args);
  void ComposeRoundRotated(const TextureHandle* handle, const int* sourceRect, const int* destRect, float angle,
                           int count, const VertexRecord* points);

  // The program-wide generation.
  static void NewLevel() { level_.fetch_add(1, std::memory_order_relaxed); }
  static int Level() { return level_.load(std::memory_order_relaxed); }
  // Where lost terrain and far textures are restored at frame start and end (registered by the
  // program; nothing without).
  using TextureRestore = void (*)();
  static void SetTextureRestore(TextureRestore restore) { textureRestore_ = restore; }

  // Draws through `device` instead of the DXContext's (a recording device); before Setup.
  void SetDevice(platform::video::RenderDevice* device) { deviceOverride_ = device; }
  platform::video::RenderDevice* Device() const { return m_pD3DD; }
  ImageBuffer* Image() const { return image_; }
  DXContext* DeviceContext() const { return m_pCtxDX; }
  int CurrentState() const { return currentState_; }
  int LastAppliedState() const { return lastState_; }
  uint32_t CurrentColour() const { return currentColour_; }
  bool ScissorOn() const { return scissor_; }
  bool Anisotropic() const { return anisotropic_; }
  bool ZAttached() const { return zAttached_; }
  int PendingVertices() const { return pendingVertices_; }
  int PendingIndices() const { return pendingIndices_; }
  int WriteStart() const { return writeStart_; }
  int VertexCapacity() const { return capacity_; }
  const platform::video::VertexBuffer* VertexBuffer() const { return vb_.get(); }
  // Statistics: draw calls issued, primitives dropped for non-finite positions or a missing
  // batch entry, and depth or rhw values held to their range.
  uint64_t DrawCalls() const { return drawCalls_; }
  uint64_t DroppedPrimitives() const { return dropped_; }
  uint64_t ClampedValues() const { return clamped_; }
  uint32_t SortTime() const { return sortTime_; }
  uint32_t BatchTime() const { return batchTime_; }
  const BatchEntry* FirstBatchEntry() const { return firstEntry_; }

 protected:
  platform::video::RenderDevice* m_pD3DD = nullptr;
  DXContext* m_pCtxDX = nullptr;

 private:
  using Result = platform::video::Result;
  // Device calls, logged when they fail.
  Result RS(uint32_t state, uint32_t value, int line, const char* valueText = nullptr);
  Result TSS(int stage, uint32_t state, uint32_t value, int line, const char* valueText = nullptr,
             const char* stageText = nullptr);
  Result Texture0(std::shared_ptr<platform::video::Surface> texture, int line);
  void LogFailure(Result result, const std::string& call, int line) const;
  bool CooperativeLevelHeld() const;
  void RestoreLostSurfaces(const char* who);
  void CheckLevel(const char* who);

  int SetStateBitsOn(uint32_t value);
  int SetStateBitsOff(uint32_t value);
  int SetFilter(uint32_t mode);
  void SetScissorEdge(int& edge, int value);
  bool AlphaCompareCaps() const;
  void RunFogCheck();
  void SetBaseStates();

  // A primitive of `count` vertices, vertex i made by write(i, vertex) (ContextSubmit.h).
  template <class Write>
  void Submit(int type, int count, bool deferrable, const Write& write);
  template <class Write>
  void SubmitPiece(int type, bool shareFirst, int first, int count, bool deferrable, const Write& write);
  // The pieces of a primitive too large for one run: (share the first vertex, first, count).
  void SplitPrimitive(int type, int count, int largest, const std::function<void(bool, int, int)>& piece);
  // Where a piece's vertices go: the vertex buffer or a batch entry; none drops the piece.
  uint8_t* BeginPiece(int type, int count, bool deferrable, BatchEntry** entry);
  void EndPiece(int type, int count, BatchEntry* entry, bool written);
  // Holds depth and rhw to their range; false for a position that is not finite.
  bool CheckVertex(TLVertex& vertex);
  void AddIndices(int type, int count);
  int LargestPiece(bool deferred) const;
  // A, R, G, B bytes of four floats from 0 to 1, each times 255 truncated (held to 0..255).
  static uint32_t ColourWord(float r, float g, float b, float a);
  // The depth-buffer value of a view depth: `lineRule` is that of DrawLine and DrawPoints.
  float MapDepth(float depth, bool lineRule) const;
  void DrawBatchEntry(const BatchEntry& entry, int& counter);
  // After a point-sampled compose: the next draw in its state sets that state's filter again.
  void EndPointSampling();

  ImageBuffer* image_ = nullptr;
  std::shared_ptr<platform::video::Display> directDraw_;
  platform::video::RenderDevice* deviceOverride_ = nullptr;
  std::unique_ptr<platform::video::VertexBuffer> vb_;
  std::shared_ptr<platform::video::Surface> renderTarget_;

  bool recording_ = false;
  bool buildingBlock_ = false;
  uint32_t colour_ = 0xFFFFFFFEu;  // as passed; 0xFFFFFFFE (-2): none set
  uint32_t clearColour_ = 0;
  int currentState_ = -1;
  std::optional<platform::video::Surface*> currentTexture_;  // none: unknown
  std::shared_ptr<platform::video::Surface> currentTextureRef_;
  int lastState_ = -1;
  uint32_t currentColour_ = 0, clearColourDevice_ = 0;  // device order
  int scissorLeft_ = 0, scissorTop_ = 0, scissorRight_ = 0, scissorBottom_ = 0;
  bool scissor_ = false;

  int capacity_ = 0;
  std::vector<uint16_t> indices_;
  int pendingVertices_ = 0, pendingIndices_ = 0, writeStart_ = 0;
  int primitiveType_ = 0;
  uint8_t* locked_ = nullptr;

  bool anisotropic_ = false, zAttached_ = false, viewportLocked_ = false;
  int vbLevel_ = 0;

  BatchPool pool_;  // each context's own: one context's clean-up never frees another's entries
  std::vector<std::shared_ptr<platform::video::Surface>> batchTextures_;
  BatchEntry* firstEntry_ = nullptr;
  BatchEntry* currentEntry_ = nullptr;
  BatchEntry* lastEntry_ = nullptr;
  uint32_t sortTime_ = 0, batchTime_ = 0;
  bool batching_ = false;

  const ObjectVertexPools* objectPools_ = nullptr;
  uint64_t drawCalls_ = 0, dropped_ = 0, clamped_ = 0;

  static std::atomic<int> level_;
  static TextureRestore textureRestore_;
};

// 0xAABBGGRR to the device's 0xAARRGGBB.
inline uint32_t QLRColor2D3DRGBA(uint32_t colour) {
  return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}
