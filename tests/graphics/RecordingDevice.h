/*
 * Stands in for a real 3D device in tests: state setters store their value and append a text line
 * to one call log, draws copy their geometry out of the vertex buffer, and nothing is rendered.
 * Between BeginStateBlock and EndStateBlock the three state setters are diverted into a block, so
 * they neither change state nor reach the log; ApplyStateBlock later feeds them back through the
 * same setters. RecordingContext writes its SetState calls to a vector the test supplies, and
 * pointing the device's setStateLog at that same vector lets a block remember which of them fell
 * inside its recording.
 */
#pragma once
// A 3D device that records what a rendering context asks of it, and a context that records its
// own SetState calls. The device keeps its states (so they can be read back), records the
// calls made between BeginStateBlock and EndStateBlock and replays them on ApplyStateBlock, and
// keeps a copy of the vertices and indices of every draw. When given the context's SetState log,
// a state block also remembers the SetState calls made while it was recorded, and applying it
// appends them to `applied`: what RestoreState stands for in SetState terms.
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/device/ContextQLR.h"
#include "platform/video/VideoDevice3D.h"

namespace testsupport {

using SetStateCall = std::pair<int, uint32_t>;

// A snapshot taken at draw time, so refilling the vertex buffer later does not change it.
// vertices[0] is the buffer's vertex `start`, and empty indices mean a plain draw. The texture
// pointer does not keep its surface alive.
struct RecordedDraw {
  uint32_t type = 0, start = 0, count = 0;
  std::vector<uint16_t> indices;
  std::vector<ContextQLR::TLVertex> vertices;
  platform::video::Surface* texture = nullptr;
};

class RecordingDevice final : public platform::video::RenderDevice {
 public:
  using Result = platform::video::Result;

  RecordingDevice() {
    for (auto& stage : stages_) stage.fill(0);
  }

  // The SetState calls of the context, read while blocks are recorded.
  std::vector<SetStateCall>* setStateLog = nullptr;
  std::vector<SetStateCall> applied;  // the SetState calls of the blocks applied, in order
  // Lines start with RS, TSS, TEX, CLEAR, DRAW or APPLY; scene and viewport calls show up in the
  // counters and in `viewports` instead.
  std::vector<std::string> calls;     // every device call outside block recording
  std::vector<RecordedDraw> draws;
  std::vector<platform::video::Viewport> viewports;
  int beginScenes = 0, endScenes = 0, blocksMade = 0, blocksDeleted = 0, blocksApplied = 0;
  Result beginSceneResult = Result::ok;  // the next BeginScene's result, then ok again

  Result SetRenderState(uint32_t state, uint32_t value) override {
    // While a block is recorded the stored state stays as it was, so GetRenderState still returns
    // the old value.
    if (Record({Call::render, 0, state, value, nullptr})) return Result::ok;
    // The mask keeps the index inside the 256 slots, while the log line below keeps the full
    // number.
    states_[state & 0xff] = value;
    calls.push_back("RS " + std::to_string(state) + " " + std::to_string(value));
    return Result::ok;
  }
  uint32_t GetRenderState(uint32_t state) const override { return states_[state & 0xff]; }
  Result SetTextureStageState(int stage, uint32_t state, uint32_t value) override {
    if (Record({Call::stageState, stage, state, value, nullptr})) return Result::ok;
    stages_[static_cast<size_t>(stage & 7)][state & 31] = value;
    // One address call sets both directions, so reading back addressU or addressV gives the value
    // just set.
    if (state == platform::video::StageState::address) {
      stages_[static_cast<size_t>(stage & 7)][platform::video::StageState::addressU] = value;
      stages_[static_cast<size_t>(stage & 7)][platform::video::StageState::addressV] = value;
    }
    calls.push_back("TSS " + std::to_string(stage) + " " + std::to_string(state) + " " + std::to_string(value));
    return Result::ok;
  }
  uint32_t GetTextureStageState(int stage, uint32_t state) const override {
    return stages_[static_cast<size_t>(stage & 7)][state & 31];
  }
  Result SetTexture(int stage, std::shared_ptr<platform::video::Surface> texture) override {
    if (Record({Call::texture, stage, 0, 0, texture})) return Result::ok;
    // The line is built before the move below, which empties `texture` and would make it read
    // "none".
    calls.push_back(std::string("TEX ") + std::to_string(stage) + (texture ? " set" : " none"));
    textures_[static_cast<size_t>(stage & 7)] = std::move(texture);
    return Result::ok;
  }
  platform::video::Surface* GetTexture(int stage) const override { return textures_[static_cast<size_t>(stage & 7)].get(); }

  Result BeginStateBlock() override {
    recording_ = true;
    block_ = Block{};
    // Notes where the log stands so EndStateBlock can take what follows: with 5 entries now and 3
    // more by the end, entries 5 to 7 belong to the block. The log must not be shortened in
    // between.
    block_.firstSetState = setStateLog != nullptr ? setStateLog->size() : 0;
    return Result::ok;
  }
  Result EndStateBlock(uint32_t* handle) override {
    recording_ = false;
    if (setStateLog != nullptr) {
      block_.setStates.assign(setStateLog->begin() + static_cast<std::ptrdiff_t>(block_.firstSetState),
                              setStateLog->end());
    }
    *handle = nextHandle_++;
    blocks_[*handle] = std::move(block_);
    ++blocksMade;
    return Result::ok;
  }
  Result ApplyStateBlock(uint32_t handle) override {
    const auto found = blocks_.find(handle);
    if (found == blocks_.end()) return Result::invalidParams;
    ++blocksApplied;
    calls.push_back("APPLY " + std::to_string(handle));
    // Replays from a copy, independent of the entry in blocks_.
    const Block block = found->second;
    applied.insert(applied.end(), block.setStates.begin(), block.setStates.end());
    // Going through the public setters updates the stored states and logs each call after the
    // APPLY line. If another block is being recorded, the calls land in that block instead.
    for (const Call& call : block.calls) {
      switch (call.kind) {
        case Call::render: SetRenderState(call.state, call.value); break;
        case Call::stageState: SetTextureStageState(call.stage, call.state, call.value); break;
        case Call::texture: SetTexture(call.stage, call.surface); break;
      }
    }
    return Result::ok;
  }
  Result DeleteStateBlock(uint32_t handle) override {
    // An unknown or already deleted handle is refused and not counted.
    if (blocks_.erase(handle) == 0) return Result::invalidParams;
    ++blocksDeleted;
    return Result::ok;
  }
  Result ValidateDevice(uint32_t* passes) override {
    *passes = 1;
    return validateResult;
  }
  Result validateResult = Result::ok;

  Result BeginScene() override {
    // Counts attempts, failed ones included, so beginScenes can exceed endScenes after a forced
    // failure.
    ++beginScenes;
    const Result result = beginSceneResult;
    beginSceneResult = Result::ok;
    return result;
  }
  Result EndScene() override {
    ++endScenes;
    return Result::ok;
  }
  // The two unnamed arguments leave no trace; the log line tells just the flags and whether a
  // rectangle was given.
  Result Clear(const platform::Rect* rect, uint32_t flags, uint32_t, float) override {
    calls.push_back("CLEAR " + std::to_string(flags) + (rect != nullptr ? " rect" : " all"));
    return Result::ok;
  }
  Result GetViewport(platform::video::Viewport* viewport) const override {
    *viewport = viewport_;
    return Result::ok;
  }
  Result SetViewport(const platform::video::Viewport& viewport) override {
    viewport_ = viewport;
    viewports.push_back(viewport);
    return Result::ok;
  }
  Result CreateVertexBuffer(const platform::video::VertexBufferDesc& desc,
                            std::unique_ptr<platform::video::VertexBuffer>* made) override {
    *made = std::make_unique<platform::video::VertexBuffer>(desc);
    return Result::ok;
  }
  Result DrawPrimitiveVB(uint32_t type, const platform::video::VertexBuffer& buffer, uint32_t start,
                         uint32_t count) override {
    return Draw(type, buffer, start, count, nullptr, 0);
  }
  Result DrawIndexedPrimitiveVB(uint32_t type, const platform::video::VertexBuffer& buffer, uint32_t start,
                                uint32_t count, const uint16_t* indices, uint32_t indexCount) override {
    return Draw(type, buffer, start, count, indices, indexCount);
  }

  // Every vertex drawn, in draw order (indexed draws by their indices).
  std::vector<ContextQLR::TLVertex> DrawnVertices() const {
    std::vector<ContextQLR::TLVertex> all;
    for (const RecordedDraw& draw : draws) {
      if (draw.indices.empty()) {
        all.insert(all.end(), draw.vertices.begin(), draw.vertices.end());
      } else {
        // Indices count from the draw's own first vertex, not from the start of the buffer, and
        // each must be below draw.count.
        for (const uint16_t index : draw.indices) all.push_back(draw.vertices[index]);
      }
    }
    return all;
  }

 private:
  // One shape for all three kinds of state call; fields a kind does not use are 0 or null. The
  // shared surface keeps a recorded texture alive as long as its block.
  struct Call {
    enum Kind { render, stageState, texture } kind;
    int stage;
    uint32_t state, value;
    std::shared_ptr<platform::video::Surface> surface;
  };
  struct Block {
    std::vector<Call> calls;
    size_t firstSetState = 0;
    std::vector<SetStateCall> setStates;
  };
  // Returns true when the open block took the call, which tells the setter to stop there.
  bool Record(Call call) {
    if (!recording_) return false;
    block_.calls.push_back(std::move(call));
    return true;
  }
  Result Draw(uint32_t type, const platform::video::VertexBuffer& buffer, uint32_t start, uint32_t count,
              const uint16_t* indices, uint32_t indexCount) {
    // Checked before anything is stored, so a refused draw leaves no entry in `draws` or `calls`.
    // With a capacity of 100, start 98 and count 2 pass, but count 3 reaches 101 and is refused.
    if (buffer.Locked() || start + count > buffer.Capacity()) return Result::invalidParams;
    RecordedDraw draw;
    draw.type = type;
    draw.start = start;
    draw.count = count;
    draw.texture = textures_[0].get();
    if (indices != nullptr) draw.indices.assign(indices, indices + indexCount);
    draw.vertices.resize(count);
    // Relies on a vertex being exactly 32 bytes, both in the buffer and as TLVertex: start 4
    // begins at byte 128.
    std::memcpy(draw.vertices.data(), buffer.Data() + static_cast<size_t>(start) * 32, static_cast<size_t>(count) * 32);
    draws.push_back(std::move(draw));
    calls.push_back("DRAW " + std::to_string(type) + " " + std::to_string(count));
    return Result::ok;
  }

  std::array<uint32_t, 256> states_{};
  std::array<std::array<uint32_t, 32>, 8> stages_{};
  std::array<std::shared_ptr<platform::video::Surface>, 8> textures_;
  bool recording_ = false;
  Block block_;
  std::map<uint32_t, Block> blocks_;
  uint32_t nextHandle_ = 1;
  platform::video::Viewport viewport_{0, 0, 640, 480, 0.0f, 1.0f};
};

// A context whose SetState calls land in `log` before they take effect.
class RecordingContext : public ContextQLR {
 public:
  // The log is borrowed and must outlive the context.
  explicit RecordingContext(std::vector<SetStateCall>* log) : log_(log) {}
  int SetState(uint16_t type, uint32_t value) override {
    // Logged whatever the base class then makes of the call, so calls it rejects or ignores appear
    // too.
    log_->emplace_back(type, value);
    return ContextQLR::SetState(type, value);
  }

 private:
  std::vector<SetStateCall>* log_;
};

}  // namespace testsupport
