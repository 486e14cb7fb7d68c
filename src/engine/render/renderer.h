#pragma once

// Draws the launch's RenderWorld and the interface's CanvasDrawList with OpenGL ES 3.0. It needs a current context
// for its whole life, which the window or a headless context gives; the game runs the same without one. Each Draw
// renders the sun's shadow map, the world with smooth edges (multisampling), the sky behind it and the canvas over
// it into the renderer's own target, and then clears the draw list. Where drawing is slow, the world may be drawn
// more coarsely to keep frames short (DrawingQuality, chosen by ResolutionScaler); the canvas never is. Props that
// share a shape share a draw call.

#include "engine/render/canvas_draw.h"

namespace engine {

class Model;

/// What the last Draw cost; the shadow pass included.
struct FrameStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  int instances = 0;
  /// The side of the sun's shadow map in texels, or 0 when no shadow was cast.
  int shadowSize = 0;
};

/// How finely the world is drawn: the full picture by default, and what a slow machine gives up to keep its frames
/// short.
struct DrawingQuality {
  /// The share of the target's width and height that the world is drawn at, from a quarter to 1: the world is then
  /// stretched to the target's size and the interface drawn over it at full size, so that it stays sharp. The sun's
  /// shadow map shrinks with it, so that a texel of it still covers about as many pixels.
  float scale = 1;
  /// Whether the world's edges are smoothed (multisampling). Without a graphics card this costs in every triangle,
  /// not only in the pixels, so that it stays about as dear at a smaller share.
  bool smoothEdges = true;
  /// The share of the triangles that the world's shapes would take at their full detail that they are drawn in, within
  /// the triangle budget: below 1, everything is drawn coarser.
  float triangleShare = 1;

  /// As the log gives it: "50% of the resolution, the edges unsmoothed".
  [[nodiscard]] std::string Text() const;
  bool operator==(const DrawingQuality&) const = default;
};

class Renderer {
 public:
  struct Options {
    /// Samples per pixel for smooth edges; 1 turns them off.
    int samples = 4;
    int shadowSize = 2048;
    /// The most triangles that the world's shapes take in a frame, shadows included (at most a quarter of it): a
    /// crowded view is drawn coarser to keep within it. The interface, text and sky come on top.
    int64_t triangleBudget = 190'000;
  };

  /// Throws std::runtime_error when the context cannot do what is needed.
  explicit Renderer(const Options& options);
  Renderer() : Renderer(Options{}) {}
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The live renderer, or null when there are no graphics.
  static Renderer* Current();

  /// Draws the current launch's scene and canvas into a target of that many pixels.
  void Draw(int width, int height);
  /// Takes effect from the next Draw.
  void SetQuality(const DrawingQuality& quality);
  [[nodiscard]] const DrawingQuality& Quality() const;
  /// Copies the last frame onto the context's own framebuffer.
  void Present(int width, int height) const;
  /// The last frame, as drawn.
  [[nodiscard]] Image ReadPixels() const;
  [[nodiscard]] const FrameStats& Stats() const;

  /// One model alone, framed from `angles` (yaw, pitch) on a clear background.
  Image DrawModel(const Model& model, int size, Vec2 angles);

 private:
  struct State;
  std::unique_ptr<State> state;
};

/// Picks the renderer's drawing quality from how long the frames take: lower when they run over the frame budget,
/// higher when the quality above would still leave room, judged over a short run of frames so that a single slow
/// frame changes nothing. It gives up the resolution first, taking drawing to cost in proportion to the pixels drawn,
/// so that a step up is only taken when the frames would still fit with the larger share. At the lowest share it gives
/// up what does not shrink with the pixels: the smooth edges, then half the triangles, then half again. Such a step is
/// taken back only where the frames would still fit with room to spare, its cost judged by how much shorter it made
/// them when it was taken.
class ResolutionScaler {
 public:
  struct Options {
    float frameSeconds = 1.0f / 30;
    float lowest = 0.5f, step = 0.125f;
    /// Frames that each judgement averages over.
    int frames = 15;
  };
  ResolutionScaler() = default;
  explicit ResolutionScaler(const Options& options) : options(options) {}

  /// Takes the time that the last frame's work took (the game's frame, drawing and presenting; not the wait for the
  /// next frame) and returns the quality for the next one.
  const DrawingQuality& Frame(float seconds);
  [[nodiscard]] const DrawingQuality& Quality() const { return quality; }

 private:
  /// The steps past the lowest share.
  static constexpr int kBeyondLowest = 3;

  void Judge(float average);
  void GoBeyondLowest(int steps);

  Options options;
  DrawingQuality quality;
  int beyond = 0;
  /// For each step past the lowest share, how many times longer the frames were before it than after it: what taking
  /// it back would cost. Measured on the judgement after the step, while `before` holds the average it was taken at.
  std::array<float, kBeyondLowest> costs{};
  float before = 0;
  float total = 0;
  int counted = 0;
};

/// Writes straight-alpha RGBA as a PNG; false when the file cannot be written.
bool SavePng(const Image& image, const std::string& path);

}  // namespace engine
