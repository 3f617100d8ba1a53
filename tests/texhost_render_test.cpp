// The preview renderer against the texture evaluated directly.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <thread>

#include "host/paramblock.h"
#include "host/printers.h"
#include "host/reference.h"
#include "plugin_host/plugin_loader.h"
#include "plugin_host/point_shade_context.h"
#include "render/analytic_objects.h"
#include "render/image.h"
#include "render/renderer.h"
#include "plugin_host/texture_setup.h"
#include "support/counting_new.h"

namespace {

using render::FloatImage;
using render::RenderSettings;
using render::Shading;

// The fixture loads the TRIHUE plug-in afresh for each test and holds one texture made from it,
// which starts with its default colours. Tests change that texture through SetColor and then
// compare what the renderer gives (Render) with what the texture itself gives at a point
// (Evaluate).
class RendererTest : public ::testing::Test {
 protected:
  // The library is opened first and the texture made second. A failed open ends SetUp at the
  // ASSERT, so no texture is created and the test body does not run.
  void SetUp() override {
    std::string error;
    lib_ = texhost::PluginLibrary::Open(std::string(TRIHUE_BIN_DIR) + "/TRIHUE.DLT", &error);
    ASSERT_NE(lib_, nullptr) << error;
    holder_.Reset(texhost::CreateTrihue());
  }
  // Undoes SetUp in reverse: the texture is let go while the library is still loaded. Swapping the
  // two lines would unload the library under a texture that is still held.
  void TearDown() override {
    holder_.Reset();
    lib_.reset();
  }

  Texmap& Tex() { return *static_cast<Texmap*>(holder_.Get()); }
  // Index 0 is the origin colour and 1, 2 and 3 are the colours of the x, y and z axes. The time
  // matters when animate mode is on, where each call sets the colour for its own moment.
  void SetColor(int index, Color c, TimeValue t = 0) { texhost::SetTrihueColor(&Tex(), {index, c}, t); }

  // Builds a new pool and renderer for each call, so two renders share nothing but the texture.
  // Renderer::Render updates the texture to the given time by itself, so callers need no update
  // before it.
  FloatImage Render(const render::SampleObject& object, const render::Camera& camera, const RenderSettings& settings,
                    int threads = 3, TimeValue time = 0) {
    render::WorkerPool pool(threads);
    render::Renderer renderer(pool, settings);
    return renderer.Render(Tex(), object, camera, time);
  }

  // What `texhost eval` gives at an object point.
  AColor Evaluate(const render::SampleObject& object, const Point3& p, TimeValue time = 0) {
    Interval valid = kForeverInterval;
    // The update must come before EvalColor, in the same order as the renderer keeps. It also
    // leaves the texture at this time, so a later direct evaluation has to update again, as this
    // function does on each call.
    Tex().Update(time, valid);
    texhost::PointShadeContext sc(object.Bounds(), time);
    sc.SetPoint(p);
    return Tex().EvalColor(sc);
  }

  // Flat shading leaves the texture's own colour in the pixel, with no light applied, which is
  // what lets tests compare a pixel with Evaluate. One sample sits at the pixel's centre, so the
  // point to evaluate is known.
  static RenderSettings Flat(int width, int height, int samples = 1) {
    RenderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.samples = samples;
    settings.shading = Shading::kFlat;
    return settings;
  }

  // Declared before holder_ so that it is destroyed after it, should TearDown not have emptied
  // both already.
  std::unique_ptr<texhost::PluginLibrary> lib_;
  host::RefHolder holder_;
};

// The centre of pixel (i, j) under an orthographic camera `view` units wide.
Point3 OrthographicPixelCentre(int i, int j, int width, int height, double view) {
  // Pixels are square, so the width alone sets the step for both axes. Row 0 is the top row, hence
  // the flipped sign for y. For pixel (6, 1) of an 8 by 8 picture with a view of 2, the step is
  // 0.25 and the centre is ((6.5 - 4) * 0.25, (4 - 1.5) * 0.25) = (0.625, 0.625).
  const double perPixel = view / width;
  return Point3(float((i + 0.5 - width / 2.0) * perPixel), float((height / 2.0 - (j + 0.5)) * perPixel), 0);
}

// Where a ray down -Z through (x, y) first meets each object, computed from
// its shape; nothing where it misses or grazes the silhouette.
struct TopView {
  const char* name;
  std::function<std::unique_ptr<render::SampleObject>()> make;
  // Has three outcomes: a number is the height of the surface, NaN means the ray misses and the
  // background is expected, and an empty optional means the point is too near the edge to tell, so
  // the pixel is not checked.
  std::function<std::optional<float>(float x, float y)> surfaceZ;
};

const TopView kTopViews[] = {
    {"sphere", [] { return std::make_unique<render::SphereObject>(); },
     [](float x, float y) -> std::optional<float> {
       const double r2 = double(x) * x + double(y) * y;
       // Within this band of the outline, float rounding in the renderer could decide hit or miss
       // either way, so no answer is given.
       if (std::fabs(r2 - 1) < 1e-3) return std::nullopt;
       if (r2 > 1) return NAN;
       return float(std::sqrt(1 - r2));
     }},
    {"box", [] { return std::make_unique<render::BoxObject>(); },
     [](float x, float y) -> std::optional<float> {
       // The edge band is tested on each axis by itself, since the outline seen from above is the
       // square from -1 to 1.
       if (std::fabs(std::fabs(x) - 1) < 1e-3 || std::fabs(std::fabs(y) - 1) < 1e-3) return std::nullopt;
       return std::fabs(x) < 1 && std::fabs(y) < 1 ? 1.0f : NAN;
     }},
    {"cylinder", [] { return std::make_unique<render::CylinderObject>(); },
     [](float x, float y) -> std::optional<float> {
       const double r2 = double(x) * x + double(y) * y;
       if (std::fabs(r2 - 1) < 1e-3) return std::nullopt;
       // Seen from above the cylinder is its flat cap at height 1, a disc of radius 1, so the
       // height does not vary with the radius as it does on the sphere.
       return r2 < 1 ? 1.0f : NAN;
     }},
};

TEST_F(RendererTest, FlatOrthographicPixelsAreTheTextureAtTheirHitPoints) {
  SetColor(0, Color(0.1f, 0.2f, 0.0f));
  SetColor(2, Color(0.3f, 1.0f, 0.6f));
  // A view of 2.6 over 26 columns makes each pixel 0.1 wide, so centres fall at 0.05, 0.15 and so
  // on, never on the box's edge at 1. For the box that gives 20 columns by 20 rows, 400 hits, and
  // 6 columns by 20 rows, 120 misses.
  constexpr int kWidth = 26, kHeight = 20;
  constexpr float kView = 2.6f;
  RenderSettings settings = Flat(kWidth, kHeight);
  settings.background = Color(0.25f, 0.5f, 0.75f);
  for (const TopView& view : kTopViews) {
    SCOPED_TRACE(view.name);
    const auto object = view.make();
    const render::OrthographicCamera camera(kView, kWidth, kHeight, 3.0f);
    const FloatImage image = Render(*object, camera, settings);
    int hits = 0, misses = 0;
    for (int j = 0; j < kHeight; ++j) {
      for (int i = 0; i < kWidth; ++i) {
        const Point3 centre = OrthographicPixelCentre(i, j, kWidth, kHeight, kView);
        const std::optional<float> z = view.surfaceZ(centre.x, centre.y);
        if (!z) continue;
        const AColor& pixel = image.At(i, j);
        // NaN compares unequal to everything, itself included, so isnan is the test to use here.
        if (std::isnan(*z)) {
          ++misses;
          // A pixel that is missed carries the background colour with alpha 0. The comparison is
          // exact because no hit is blended in.
          EXPECT_EQ(pixel, AColor(0.25f, 0.5f, 0.75f, 0.0f)) << "pixel " << i << "," << j;
          continue;
        }
        ++hits;
        const AColor expected = Evaluate(*object, Point3(centre.x, centre.y, *z));
        // The colours get a small tolerance because the height used here is worked out separately
        // from the renderer's own hit point. Alpha is compared exactly below.
        EXPECT_NEAR(pixel.r, expected.r, 1e-5f) << "pixel " << i << "," << j;
        EXPECT_NEAR(pixel.g, expected.g, 1e-5f) << "pixel " << i << "," << j;
        EXPECT_NEAR(pixel.b, expected.b, 1e-5f) << "pixel " << i << "," << j;
        EXPECT_EQ(pixel.a, 1.0f) << "pixel " << i << "," << j;
      }
    }
    // Guards against a loop that passes because it skipped its pixels or saw just one kind of
    // them.
    EXPECT_GT(hits, 200);
    EXPECT_GT(misses, 20);
  }
}

// Where a ray meets the unit sphere, worked out in double precision; nothing
// where it misses or nearly grazes it.
std::optional<Point3> ExactSphereHit(const render::Ray& ray) {
  const double o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const double d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  // Solves a*t*t + 2*b*t + c = 0, the points at distance 1 from the origin, with b holding half
  // the usual middle coefficient. The direction need not have length 1, since a carries its
  // squared length.
  const double a = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const double b = o[0] * d[0] + o[1] * d[1] + o[2] * d[2];
  const double c = o[0] * o[0] + o[1] * o[1] + o[2] * o[2] - 1;
  const double discriminant = b * b - a * c;
  // The discriminant divided by a is 1 minus the squared distance of the ray's line from the
  // centre. Scaling the limit by a thus drops rays passing farther out than about 0.99995,
  // whatever the length of their direction.
  if (discriminant < 1e-4 * a) return std::nullopt;
  // The smaller root is where the ray enters the sphere, as seen from a camera outside it.
  const double t = (-b - std::sqrt(discriminant)) / a;
  return Point3(float(o[0] + t * d[0]), float(o[1] + t * d[1]), float(o[2] + t * d[2]));
}

// The default view of the sphere, flat: every pixel is the texture at the
// exact hit point of its ray, to well within a step of the 8-bit picture.
TEST_F(RendererTest, FlatPerspectivePixelsOfTheSphereAreTheTextureAtTheExactHitPoints) {
  SetColor(0, Color(0.1f, 0.2f, 0.0f));
  SetColor(2, Color(0.3f, 1.0f, 0.6f));
  constexpr int kWidth = 96, kHeight = 80;
  const render::SphereObject sphere;
  const render::PerspectiveCamera camera(sphere.BoundingRadius(), kWidth, kHeight);
  const FloatImage image = Render(sphere, camera, Flat(kWidth, kHeight));
  int hits = 0;
  for (int j = 0; j < kHeight; ++j) {
    for (int i = 0; i < kWidth; ++i) {
      // Adding 0.5 to both indices gives the pixel's centre, the place of the one sample that the
      // renderer takes with these settings.
      const std::optional<Point3> exact = ExactSphereHit(camera.RayThrough(float(i) + 0.5f, float(j) + 0.5f));
      if (!exact) continue;
      ++hits;
      const AColor& pixel = image.At(i, j);
      const AColor expected = Evaluate(sphere, *exact);
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(pixel[k], expected[k], 1e-5f) << "pixel " << i << "," << j << " channel " << k;
        // A difference of 1e-5 is about 0.0026 of a byte step, yet two such values could still
        // fall on either side of a rounding boundary, so equal bytes are checked as well.
        EXPECT_EQ(render::ToByte(pixel[k], false), render::ToByte(expected[k], false))
            << "pixel " << i << "," << j << " channel " << k;
      }
      EXPECT_EQ(pixel.a, 1.0f) << "pixel " << i << "," << j;
    }
  }
  EXPECT_GT(hits, 3000);
}

TEST_F(RendererTest, OrthographicImageRightIsPlusXAndUpIsPlusY) {
  const render::BoxObject box;
  // Each pixel is half a unit wide, so the corner centres lie at plus or minus 0.75. With the
  // default colours a channel is (coordinate + 1) / 2: pixel (0, 0) at (-0.75, 0.75) gives red
  // 0.125 and green 0.875. These numbers are exact in float, so the test can ask for equality.
  const FloatImage image = Render(box, render::OrthographicCamera(2.0f, 4, 4, 2.0f), Flat(4, 4));
  // The top face of the box: x and y of the pixel's centre, z = 1.
  struct Corner {
    int i, j;
    AColor colour;
  } corners[] = {
      {0, 0, AColor(0.125f, 0.875f, 1.0f)},
      {3, 0, AColor(0.875f, 0.875f, 1.0f)},
      {0, 3, AColor(0.125f, 0.125f, 1.0f)},
      {3, 3, AColor(0.875f, 0.125f, 1.0f)},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.i << "," << c.j);
    EXPECT_EQ(image.At(c.i, c.j), c.colour);
  }
}

TEST_F(RendererTest, MeanOfAFlatBoxFaceMatchesTheFormula) {
  struct Case {
    const char* name;
    Color origin, x, y, z;
    AColor mean;  // over the face z = 1, where nx and ny average 1/2 and nz is 1
  } cases[] = {
      {"defaults", Color(0, 0, 0), Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), AColor(0.5f, 0.5f, 1.0f)},
      {"white axes", Color(0, 0, 0), Color(1, 1, 1), Color(1, 1, 1), Color(1, 1, 1),
       AColor(2 / 3.0f, 2 / 3.0f, 2 / 3.0f)},
      {"grey origin", Color(0.5f, 0.5f, 0.5f), Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1),
       // red −(1 − nx + ny)/2 and green −(1 + nx − ny)/2 clamp to 0; blue is
       // (1 − nx − ny)/2 where positive, whose mean over the square is 1/12
       AColor(0.0f, 0.0f, 1 / 12.0f)},
  };
  const render::BoxObject box;
  for (const Case& c : cases) {
    for (int samples : {1, 9}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << samples << " samples");
      // All four colours are set in each case, since the cases share one texture and a colour left
      // out would carry over from the case before.
      SetColor(0, c.origin);
      SetColor(1, c.x);
      SetColor(2, c.y);
      SetColor(3, c.z);
      const FloatImage image = Render(box, render::OrthographicCamera(2.0f, 32, 32, 2.0f), Flat(32, 32, samples));
      double sum[4] = {0, 0, 0, 0};
      for (const AColor& p : image.pixels) {
        for (int k = 0; k < 4; ++k) sum[k] += p[k];
      }
      const double n = double(image.pixels.size());
      EXPECT_NEAR(sum[0] / n, c.mean.r, 2e-3);
      EXPECT_NEAR(sum[1] / n, c.mean.g, 2e-3);
      // The tolerance covers the error of a finite grid where clamping puts a kink in the colour.
      // For the grey origin, blue at the 32 by 32 pixel centres averages 0.08325 against the exact
      // 1/12, 0.08333.
      EXPECT_NEAR(sum[2] / n, c.mean.b, 2e-3);
      // The view is 2 units wide and so is the face, so no pixel shows background and the mean
      // alpha is 1.
      EXPECT_NEAR(sum[3] / n, 1.0, 1e-6);
    }
  }
}

TEST_F(RendererTest, ImageIsTheSameForAnyNumberOfThreads) {
  for (const char* name : {"sphere", "teapot"}) {
    SCOPED_TRACE(name);
    const auto object = render::MakeSampleObject(name);
    const render::PerspectiveCamera camera(object->BoundingRadius(), 72, 56);
    RenderSettings settings;
    settings.width = 72;
    settings.height = 56;
    settings.samples = 5;
    // The picture made on one thread is the reference. The others are compared bit by bit, so
    // neither the choice of sample positions nor the order in which a pixel's samples are summed
    // may depend on how the work is shared out.
    const FloatImage one = Render(*object, camera, settings, 1);
    for (int threads : {2, 7, 16}) {
      SCOPED_TRACE(testing::Message() << threads << " threads");
      const FloatImage many = Render(*object, camera, settings, threads);
      ASSERT_EQ(many.pixels.size(), one.pixels.size());
      EXPECT_EQ(std::memcmp(many.pixels.data(), one.pixels.data(), one.pixels.size() * sizeof(AColor)), 0);
    }
  }
}

// A picture shaded a band of rows at a time, in bands of any height, is the
// picture shaded whole; and a stop asked for ends the render early.
TEST_F(RendererTest, BandsOfRowsMakeThePictureThatShadeMakes) {
  const auto object = render::MakeSampleObject("teapot");
  const render::PerspectiveCamera camera(object->BoundingRadius(), 40, 33);
  RenderSettings settings;
  settings.width = 40;
  settings.height = 33;
  settings.samples = 3;
  render::WorkerPool pool(4);
  render::Renderer renderer(pool, settings);
  // One update serves the whole picture and all the bands after it, since the frame's time and the
  // colours stay the same throughout.
  render::Renderer::UpdateForFrame(Tex(), 0);
  FloatImage whole;
  renderer.Shade(Tex(), *object, camera, 0, whole);
  // The heights are chosen around the picture's 33 rows: 33 makes a single band, 32 leaves a last
  // band of one row, and 5 gives six full bands and one of 3.
  for (int bandRows : {1, 2, 5, 32, 33}) {
    SCOPED_TRACE(testing::Message() << bandRows << " rows a band");
    std::vector<AColor> pixels;
    FloatImage band;
    for (int top = 0; top < settings.height; top += bandRows) {
      const int rows = std::min(bandRows, settings.height - top);
      // The top row is given in rows of the whole picture. The same band image is passed each
      // time, so the checks below also show that it shrinks to fit a shorter last band.
      renderer.ShadeRows(Tex(), *object, camera, 0, top, rows, band);
      ASSERT_EQ(band.height, rows);
      ASSERT_EQ(band.pixels.size(), size_t(rows) * size_t(settings.width));
      pixels.insert(pixels.end(), band.pixels.begin(), band.pixels.end());
    }
    ASSERT_EQ(pixels.size(), whole.pixels.size());
    EXPECT_EQ(std::memcmp(pixels.data(), whole.pixels.data(), pixels.size() * sizeof(AColor)), 0);
  }
}

std::atomic<int> stopAsked{0};
// Counts its own calls: the first four answer false and the fifth true. The counter lives outside
// the function so that the test can set it back to 0, and is atomic because it may be asked from a
// worker thread.
bool StopAtTheFifthRow() { return ++stopAsked > 4; }

TEST_F(RendererTest, AStopAskedForEndsTheRenderBeforeItsNextRow) {
  RenderSettings settings = Flat(16, 64);
  // With a single thread the rows are done one after another, which makes the count at the end
  // exact.
  render::WorkerPool pool(1);
  render::Renderer renderer(pool, settings);
  std::atomic<long> rows{0};
  renderer.CountRowsIn(&rows);
  // Needed when the test is run more than once in a process, as the counter would otherwise start
  // beyond its limit.
  stopAsked = 0;
  renderer.StopWhen(&StopAtTheFifthRow);
  FloatImage image;
  EXPECT_THROW(renderer.Shade(Tex(), render::SphereObject(), render::OrthographicCamera(2, 16, 64, 2), 0, image),
               render::RenderStopped);
  // Four rows finish after the four answers of false; the fifth question comes before the fifth
  // row, which is therefore never counted.
  EXPECT_EQ(rows.load(), 4);
}

// The same view shaded from its samples, for two states of the texture, in
// either shading, on a background that is not black.
TEST_F(RendererTest, AViewSampledOnceShadesToTheImagesThatShadeMakes) {
  for (const char* name : {"sphere", "teapot"}) {
    for (Shading shading : {Shading::kFlat, Shading::kLit}) {
      SCOPED_TRACE(testing::Message() << name << (shading == Shading::kLit ? " lit" : " flat"));
      const auto object = render::MakeSampleObject(name);
      const render::PerspectiveCamera camera(object->BoundingRadius(), 48, 40);
      RenderSettings settings;
      settings.width = 48;
      settings.height = 40;
      settings.samples = 4;
      settings.shading = shading;
      settings.background = Color(0.2f, 0.4f, 0.6f);
      render::WorkerPool pool(3);
      render::Renderer renderer(pool, settings);
      render::SampledView view;
      // Sampled once, outside the loop over colours: the view depends on the object, the camera
      // and the settings but not on the texture, so it can be shaded again after the texture
      // changes.
      renderer.SampleView(*object, camera, view);
      for (const Color x : {Color(1, 0, 0), Color(0.25f, 1, 0.5f)}) {
        SetColor(1, x);
        // Each change of colour is followed by an update, and both ways of shading then read the
        // same state of the texture.
        render::Renderer::UpdateForFrame(Tex(), 0);
        FloatImage direct, sampled;
        renderer.Shade(Tex(), *object, camera, 0, direct);
        renderer.ShadeSampled(Tex(), view, 0, sampled);
        ASSERT_EQ(sampled.pixels.size(), direct.pixels.size());
        EXPECT_EQ(std::memcmp(sampled.pixels.data(), direct.pixels.data(), direct.pixels.size() * sizeof(AColor)), 0);
      }
    }
  }
}

// Animate mode for the length of a test.
struct AnimateMode {
  AnimateMode() { host::SetAnimateMode(true); }
  // Runs on leaving the scope, also when an assertion returns early, so the mode does not leak
  // into later tests. It switches the mode off rather than back to what it was, so these objects
  // must not be nested.
  ~AnimateMode() { host::SetAnimateMode(false); }
};

TEST_F(RendererTest, AnimatedColourGivesDifferentFrames) {
  {
    AnimateMode animate;
    SetColor(1, Color(1, 0, 0), 0);
    // With colours set at times 0 and 3000, the frame at 1500 lies midway between them and must
    // differ from the one at 0.
    SetColor(1, Color(0, 0, 1), 3000);
  }
  const render::BoxObject box;
  const render::OrthographicCamera camera(2.0f, 8, 8, 2.0f);
  const FloatImage first = Render(box, camera, Flat(8, 8), 2, 0);
  const FloatImage middle = Render(box, camera, Flat(8, 8), 2, 1500);
  // Rendering time 0 again after time 1500 shows that a frame depends on its own time and not on
  // the frame rendered before it.
  const FloatImage again = Render(box, camera, Flat(8, 8), 2, 0);
  EXPECT_NE(std::memcmp(first.pixels.data(), middle.pixels.data(), first.pixels.size() * sizeof(AColor)), 0);
  EXPECT_EQ(std::memcmp(first.pixels.data(), again.pixels.data(), first.pixels.size() * sizeof(AColor)), 0);
  const Point3 centre = OrthographicPixelCentre(6, 1, 8, 8, 2.0);
  // The last render left the texture at time 0, and Evaluate moves it to 1500 before reading the
  // colour.
  EXPECT_EQ(middle.At(6, 1), Evaluate(box, Point3(centre.x, centre.y, 1.0f), 1500));
}

// Whether the program's operator new is the counting one: not under a tool
// that puts its own allocator in its place (valgrind).
bool AllocationsAreCounted() {
  const long before = counting_new::Allocations();
  // The volatile pointer keeps the compiler from treating the allocation as unused and dropping
  // it.
  void* volatile p = ::operator new(1);
  ::operator delete(p);
  return counting_new::Allocations() != before;
}

TEST_F(RendererTest, MoreSamplesMakeNoMoreAllocations) {
  // Without the counting operator new both counts would stay at 0 and the comparison below would
  // pass without checking anything.
  if (!AllocationsAreCounted()) GTEST_SKIP() << "operator new is not the test's counting one (a tool replaced it)";
  const auto teapot = render::MakeSampleObject("teapot");
  auto allocationsOf = [&](int side, int samples) {
    RenderSettings settings;
    settings.width = settings.height = side;
    settings.samples = samples;
    const render::PerspectiveCamera camera(teapot->BoundingRadius(), side, side);
    render::WorkerPool pool(4);
    render::Renderer renderer(pool, settings);
    // Read after the pool and the renderer are built, so that their own allocations, threads
    // included, are left out and just those of Render are counted.
    const long before = counting_new::Allocations();
    renderer.Render(Tex(), *teapot, camera, 0);
    return counting_new::Allocations() - before;
  };
  const long few = allocationsOf(16, 1);
  // It is the number of allocations that is compared, not their size, so the larger picture's
  // bigger buffer makes no difference.
  EXPECT_EQ(allocationsOf(64, 4), few) << "16 times the samples";
  EXPECT_LE(few, 2) << "the image, and nothing per sample";
}

// Stands in for a texture where a test needs to see the calls made to it. Update and EvalColor are
// mocked; the rest give fixed, harmless answers.
class MockTexmap : public Texmap {
 public:
  MOCK_METHOD(void, Update, (TimeValue t, Interval& valid), (override));
  MOCK_METHOD(AColor, EvalColor, (ShadeContext & sc), (override));
  void Reset() override {}
  Interval Validity(TimeValue) override { return kForeverInterval; }
  ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
  RefResult NotifyRefChanged(Interval, ReferenceTarget*, PartID&, RefMessage) override { return kRefSucceed; }
};

TEST(Renderer, UpdatesOnceOnTheCallingThreadBeforeAnySampleIsEvaluated) {
  using testing::_;
  MockTexmap tex;
  std::thread::id updatedOn;
  {
    // Expectations set while this object lives must be met in order, and that still holds for
    // calls made after the block ends. An EvalColor ahead of the Update would fail the test, as
    // would a second Update.
    testing::InSequence order;
    EXPECT_CALL(tex, Update(400, _)).WillOnce([&](TimeValue, Interval&) { updatedOn = std::this_thread::get_id(); });
    // The box fills the view: every one of the 8 × 8 samples hits.
    EXPECT_CALL(tex, EvalColor(_)).Times(64).WillRepeatedly(testing::Return(AColor(0.25f, 0.5f, 1.0f)));
  }
  render::WorkerPool pool(4);
  RenderSettings settings;
  settings.width = settings.height = 8;
  settings.shading = Shading::kFlat;
  const FloatImage image =
      render::Renderer(pool, settings).Render(tex, render::BoxObject(), render::OrthographicCamera(2, 8, 8, 2), 400);
  EXPECT_EQ(updatedOn, std::this_thread::get_id());
  EXPECT_EQ(image.At(3, 5), AColor(0.25f, 0.5f, 1.0f, 1.0f));
}

// What the texture sees of each sample: the point and how far it moves to
// the next sample across plus the next down.
struct SeenPoint {
  Point3 point, derivative;
};

// Renders with a texture that records each sample's point and derivative. The result holds hits
// alone, since a miss evaluates no texture, and has them row by row from the top left.
std::vector<SeenPoint> PointsSeen(const render::SampleObject& object, const render::Camera& camera, int side) {
  MockTexmap tex;
  std::vector<SeenPoint> seen;
  EXPECT_CALL(tex, Update(testing::_, testing::_)).Times(testing::AnyNumber());
  EXPECT_CALL(tex, EvalColor(testing::_)).WillRepeatedly([&](ShadeContext& sc) {
    seen.push_back(SeenPoint{sc.PointObject(), sc.DerivObject()});
    return AColor(1, 1, 1);
  });
  // One thread keeps the record in pixel order, which the caller relies on to match entries with
  // pixels, and lets the callback append without a lock.
  render::WorkerPool pool(1);
  RenderSettings settings;
  settings.width = settings.height = side;
  settings.shading = Shading::kFlat;
  render::Renderer(pool, settings).Render(tex, object, camera, 0);
  return seen;
}

// Where the ray through (x, y) meets the plane through `point` with `normal`,
// minus `point`, in double precision.
Point3 ExactOffsetOnPlane(const render::Camera& camera, float x, float y, const Point3& point, const Point3& normal) {
  const render::Ray ray = camera.RayThrough(x, y);
  auto dot = [](const Point3& a, const Point3& b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; };
  // Solves dot(origin + t * direction - point, normal) = 0 for t. The divisor shrinks to 0 as the
  // plane turns edge-on to the ray, so the result is of use only away from the silhouette.
  const double t = (dot(point, normal) - dot(ray.origin, normal)) / dot(ray.direction, normal);
  // The point is subtracted before rounding to float, which keeps the digits of a small difference
  // between two much larger positions.
  return Point3(float(ray.origin.x + t * ray.direction.x - point.x), float(ray.origin.y + t * ray.direction.y - point.y),
                float(ray.origin.z + t * ray.direction.z - point.z));
}

TEST(Renderer, TheDerivativeIsTheMoveOfTheSurfacePointToTheNextSamples) {
  // Looking down at the box's top face, a quarter unit a pixel: a sample
  // further right is a quarter unit further along +X, one further down a
  // quarter unit further along -Y.
  for (const SeenPoint& seen : PointsSeen(render::BoxObject(), render::OrthographicCamera(2, 8, 8, 2), 8)) {
    EXPECT_EQ(seen.derivative, Point3(0.25f, -0.25f, 0)) << "at " << seen.point;
  }
  // On the sphere in perspective: the moves along the tangent plane to the
  // rays through the next pixels, to first order.
  constexpr int kSide = 256;
  const render::SphereObject sphere;
  const render::PerspectiveCamera camera(1.0f, kSide, kSide);
  const std::vector<SeenPoint> seen = PointsSeen(sphere, camera, kSide);
  ASSERT_GT(seen.size(), 30000u);
  size_t next = 0;
  for (int j = 0; j < kSide; ++j) {
    for (int i = 0; i < kSide; ++i) {
      render::Hit hit;
      const float x = float(i) + 0.5f, y = float(j) + 0.5f;
      // Misses must not advance the index into the record, as they left no entry there.
      if (!sphere.Intersect(camera.RayThrough(x, y), 0.0f, INFINITY, hit)) continue;
      ASSERT_LT(next, seen.size());
      const SeenPoint& s = seen[next++];
      // Equal points prove that the entry belongs to this pixel; if the two sequences slipped
      // apart, the derivatives would be compared with the wrong ones.
      ASSERT_EQ(s.point, hit.point);
      const Point3 expected =
          ExactOffsetOnPlane(camera, x + 1, y, hit.point, hit.normal) + ExactOffsetOnPlane(camera, x, y + 1, hit.point, hit.normal);
      // Away from the silhouette, where the plane turns away from the rays.
      if (render::Dot(hit.normal, render::Normalized(camera.RayThrough(x, y).direction)) > -0.3f) continue;
      EXPECT_LT(render::Length(s.derivative - expected), 0.02f * render::Length(expected))
          << "pixel " << i << "," << j << ": " << s.derivative << ", expected " << expected;
    }
  }
  // No entries are left over: the renderer evaluated the texture once for each hit found here and
  // no more.
  EXPECT_EQ(next, seen.size());
}

TEST(PixelSampling, SamplesCoverThePixelOnceEach) {
  // Includes counts that are not squares, such as 5 and 17, where the samples cannot form an even
  // square grid.
  for (int n : {1, 2, 3, 5, 8, 9, 16, 17, 1024}) {
    SCOPED_TRACE(testing::Message() << n << " samples");
    const render::PixelSampling sampling(n);
    ASSERT_EQ(sampling.Count(), n);
    double area = 0;
    for (int s = 0; s < n; ++s) {
      const render::PixelSample a = sampling.Sample(77, s);
      // The weights are shares of the pixel's area and must add up to 1, or a plain surface would
      // come out too bright or too dark.
      area += a.weight;
      EXPECT_GE(a.dx, 0.0f);
      EXPECT_LT(a.dx, 1.0f);
      EXPECT_GE(a.dy, 0.0f);
      EXPECT_LT(a.dy, 1.0f);
      // The same pixel and sample number must give the same position each time. Pictures that
      // match whatever the number of threads or the height of the bands depend on this.
      const render::PixelSample b = sampling.Sample(77, s);
      EXPECT_EQ(a.dx, b.dx);
      EXPECT_EQ(a.dy, b.dy);
    }
    EXPECT_NEAR(area, 1.0, 1e-5);
  }
  // The tests that predict a flat pixel from its centre rest on this: a lone sample sits at
  // exactly (0.5, 0.5).
  const render::PixelSample centre = render::PixelSampling(1).Sample(5, 0);
  EXPECT_EQ(centre.dx, 0.5f);
  EXPECT_EQ(centre.dy, 0.5f);
}

TEST(ImageBytes, RoundToNearestOn255WithOptionalSrgbCurve) {
  struct Case {
    float v;
    bool srgb;
    int byte;
  } cases[] = {
      {0.0f, false, 0},      {1.0f, false, 255},   {0.5f, false, 128},   {0.498f, false, 127},
      {-0.2f, false, 0},     {1.7f, false, 255},   {NAN, false, 0},      {0.5f, true, 188},
      {0.0031308f, true, 10}, {0.001f, true, 3},    {1.0f, true, 255},
      // 255 times these is the float just below one half, then one half.
      {0x1.0101p-9f, false, 0}, {0x1.010102p-9f, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << (c.srgb ? " sRGB" : ""));
    // Values outside 0 to 1 are clamped and NaN gives 0. Without the curve, 0.5 * 255 = 127.5 goes
    // up to 128; with it, 0.5 becomes about 0.7354, and 187.5 and a little more gives 188. The
    // float just below one half must give 0, though adding 0.5 to it in float rounds to 1.
    EXPECT_EQ(render::ToByte(c.v, c.srgb), c.byte);
  }
}

}  // namespace
