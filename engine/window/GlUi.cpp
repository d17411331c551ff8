// The canvases: images, raw images and text labels in the UI's drawing order, batched by texture. Canvas
// world space is screen pixels, so every vertex is a rectangle's local point taken through its transform.

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/GlRenderBackend.h"
#include "engine/window/TextLayout.h"

namespace Engine {

namespace {

// Serves both as the path FontFor loads for a label without a font and as that font's key in the
// cache; FontFor also compares against it to tell whether a fallback is still left to try.
constexpr const char* kDefaultFont = "Fonts/DejaVuSans";
// Used when the build's copy of the font is missing (a run straight from a fresh checkout).
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Vector3 ToScreen(const RectTransform& r, float x, float y) {
    return r.TransformPoint({x, y, 0});
}

// Where a ray from `c` along `d` leaves the unit square (c inside it).
Vector2 ExitUnitSquare(Vector2 c, Vector2 d) {
    // Keeps the shortest distance along d to a side the ray is heading for. From c = (0.5, 0.5)
    // with d = (1, 0) only the right side counts: t = 0.5, and the result is (1, 0.5).
    float t = 1e9f;
    // The small threshold does more than avoid dividing by zero. The cosine of 90 degrees comes
    // out as a tiny non-zero number, and with c on the left side a tiny negative d.x would give t
    // = 0 and collapse the ray onto c.
    if (d.x > 1e-7f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -c.y / d.y);
    // A direction with no usable length met no side, so the point stays at c instead of flying
    // off.
    if (t > 1e8f) t = 0;
    return {c.x + d.x * t, c.y + d.y * t};
}

// Angles are measured as atan2 does, counterclockwise from the positive x axis, so a clockwise
// fill runs from start down to start - range. The bottom-left quarter fill starts at 90 (straight
// up) and ends at 0 (to the right).
struct RadialFill {
    Vector2 centre;  // in the unit square
    float start;     // degrees, where a clockwise fill begins
    float range;     // degrees
};

// Centre and start of each radial method by origin (see Image::FillOrigin).
RadialFill RadialFor(Image::FillMethod method, int origin) {
    // The remainder of a negative number is negative in C++, so it is shifted and taken again to
    // stay a valid index: -1 becomes 3, 5 becomes 1.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case Image::FillMethod::Radial90: {
            // Origins: bottom-left, top-left, top-right, bottom-right.
            static constexpr RadialFill k[4] = {
                {{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, -90, 90}, {{1, 0}, 180, 90}};
            return k[origin];
        }
        case Image::FillMethod::Radial180: {
            // Origins: bottom, left, top, right edge.
            static constexpr RadialFill k[4] = {
                {{0.5f, 0}, 180, 180}, {{0, 0.5f}, 90, 180}, {{0.5f, 1}, 0, 180}, {{1, 0.5f}, -90, 180}};
            return k[origin];
        }
        default: {
            // Origins: bottom, right, top, left.
            static constexpr RadialFill k[4] = {{{0.5f, 0.5f}, -90, 360},
                                                {{0.5f, 0.5f}, 0, 360},
                                                {{0.5f, 0.5f}, 90, 360},
                                                {{0.5f, 0.5f}, 180, 360}};
            return k[origin];
        }
    }
}

}  // namespace

void GlRenderBackend::DrawUi() {
    if (!ready || !EnsureFrame()) return;
    World* world = World::Current();
    UiSystem* ui = world ? world->FindSystem<UiSystem>() : nullptr;
    if (!ui) return;
    // The cameras' picture has to reach the screen before the canvases, or it would cover them.
    // The framebuffer and viewport are set after this call so that they hold for the UI whatever
    // the resolve bound.
    ResolveSceneTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    // Drawing order alone decides what covers what. Culling is off as well because the quads built
    // here run clockwise on the screen, and a mirrored rectangle turns them the other way.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Alpha gets its own source factor so that the target's coverage is kept: half-transparent UI
    // over an opaque pixel gives 0.5 + 1 x 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    BatchBegin(
        Matrix4x4::Ortho(0, static_cast<float>(screenWidth), 0, static_cast<float>(screenHeight), -1, 1));
    // clipActive mirrors the GL scissor switch, and ApplyClip trusts it instead of asking GL, so
    // the two are changed together everywhere.
    clipActive = false;
    glDisable(GL_SCISSOR_TEST);
    for (const UiSystem::DrawEntry& entry : ui->DrawOrder()) {
        if (entry.graphic && entry.graphic->IsActiveAndEnabled() && !entry.graphic->IsMarked()) {
            DrawGraphic(*entry.graphic);
        }
    }
    // The last batch must go out while the scissor box of its graphic is still set; switching the
    // scissor off first would draw it unclipped.
    BatchFlush();
    glDisable(GL_SCISSOR_TEST);
    clipActive = false;
}

void GlRenderBackend::ApplyClip(Graphic& graphic) {
    // Content of a scroll view shows only inside its viewport.
    const RectTransform* viewport = nullptr;
    // Walks up from the graphic and stops at the nearest enabled scroll view whose viewport holds
    // it.
    for (const SceneObject* o = graphic.Owner(); o && !viewport; o = o->Parent()) {
        if (const ScrollView* s = o->GetComponent<ScrollView>(); s && s->IsActiveAndEnabled()) {
            const RectTransform* v = s->Viewport();
            // The viewport's own graphic, and parts of the scroll view beside the viewport, are
            // not clipped by it; for them the walk goes on to scroll views further up.
            if (v && graphic.Owner() != v->Owner() && graphic.Owner()->IsDescendantOf(v->Owner()))
                viewport = v;
        }
    }
    if (!viewport) {
        if (clipActive) {
            // The scissor applies when triangles are drawn, not when they are queued, so those
            // queued for the old box are drawn before it is switched off.
            BatchFlush();
            glDisable(GL_SCISSOR_TEST);
            clipActive = false;
        }
        return;
    }
    Vector3 corners[4];
    viewport->GetWorldCorners(corners);
    // The scissor can only be an upright box, so a rotated viewport clips to the bounds of its
    // four corners.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // Runs for each clipped graphic, so a batch never mixes triangles meant for different scissor
    // boxes.
    BatchFlush();
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards so that partly covered edge pixels stay visible: 10.4 to 20.2 becomes a
    // start of 10 and a width of 21 - 10 = 11. GL refuses a negative width or height, hence the
    // floor of 0.
    const int sx = static_cast<int>(std::floor(x0)), sy = static_cast<int>(std::floor(y0));
    glScissor(sx, sy, std::max(0, static_cast<int>(std::ceil(x1)) - sx),
              std::max(0, static_cast<int>(std::ceil(y1)) - sy));
    clipActive = true;
}

void GlRenderBackend::DrawGraphic(Graphic& graphic) {
    // The Draw methods below dereference Rectangle() without a check and rely on this one.
    if (graphic.EffectiveAlpha() <= 0.001f || !graphic.Rectangle()) return;
    ApplyClip(graphic);
    if (auto* image = dynamic_cast<Image*>(&graphic)) {
        DrawImage(*image);
    } else if (auto* raw = dynamic_cast<RawImage*>(&graphic)) {
        DrawRawImage(*raw);
    } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
        DrawText(*text);
    }
}

void GlRenderBackend::DrawImage(Image& image) {
    const RectTransform& rt = *image.Rectangle();
    Rect rect = rt.GetRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    Color color = image.GetColor();
    // Replaces the colour's alpha rather than multiplying it, because the effective alpha already
    // includes it; DrawText divides it out again for the same reason.
    color.a = image.EffectiveAlpha();

    unsigned texture = whiteTexture;
    float uv[4] = {0, 0, 1, 1};
    if (const auto& sprite = image.GetSprite(); sprite && sprite->GetTexture()) {
        const auto& t = sprite->GetTexture();
        texture = TextureFor(t);
        if (!texture) return;
        const Rect s = sprite->GetRect();
        // Sprite rectangles are in texture pixels and become fractions here: x = 32 and width = 64
        // in a texture 256 wide give u from 0.125 to 0.375. The minimum of 1 keeps an empty
        // texture from dividing by zero.
        const float tw = static_cast<float>(std::max(1, t->Width()));
        const float th = static_cast<float>(std::max(1, t->Height()));
        uv[0] = s.x / tw;
        uv[1] = s.y / th;
        uv[2] = (s.x + s.width) / tw;
        uv[3] = (s.y + s.height) / th;
        if (image.PreserveAspect() && s.width > 0 && s.height > 0) {
            // Fit the sprite's aspect inside the rectangle, centred.
            const float aspect = s.width / s.height;
            // A rectangle wider than the sprite loses width, otherwise it loses height. A square
            // sprite in 200 x 100 gets w = 100 and moves 50 to the right.
            if (rect.width / rect.height > aspect) {
                const float w = rect.height * aspect;
                rect.x += (rect.width - w) * 0.5f;
                rect.width = w;
            } else {
                const float h = rect.width / aspect;
                rect.y += (rect.height - h) * 0.5f;
                rect.height = h;
            }
        }
    }

    // A point of the unit square of the rectangle, as a batch vertex.
    auto vertex = [&](float s, float t) {
        // Position and texture coordinates follow the same s and t, so a partial fill crops the
        // sprite instead of squeezing it.
        const Vector3 p = ToScreen(rt, rect.x + rect.width * s, rect.y + rect.height * t);
        return BatchVertex{
            p.x,     p.y,     0,      uv[0] + (uv[2] - uv[0]) * s, uv[1] + (uv[3] - uv[1]) * t, color.r,
            color.g, color.b, color.a};
    };
    auto quad = [&](float s0, float t0, float s1, float t1) {
        const BatchVertex a = vertex(s0, t0), b = vertex(s0, t1), c = vertex(s1, t1), d = vertex(s1, t0);
        BatchTriangle(a, b, c, texture, 0);
        BatchTriangle(a, c, d, texture, 0);
    };

    if (image.Type() == Image::ImageType::Sliced) {
        // Lays the pieces out in the full rectangle, not in the one fitted to the sprite's aspect
        // above.
        for (const Image::Quad& q : image.SlicedQuads(rt.GetRect())) {
            // Corners go bottom-left, top-left, top-right, bottom-right, matching texture
            // coordinates given as left, bottom, right, top. The other BatchQuad calls here use
            // the same order.
            const Vector3 corners[4] = {ToScreen(rt, q.position.x, q.position.y),
                                        ToScreen(rt, q.position.x, q.position.YMax()),
                                        ToScreen(rt, q.position.XMax(), q.position.YMax()),
                                        ToScreen(rt, q.position.XMax(), q.position.y)};
            const float quv[4] = {q.uv.x, q.uv.y, q.uv.XMax(), q.uv.YMax()};
            BatchQuad(corners, quv, color, texture, 0);
        }
        return;
    }
    if (image.Type() != Image::ImageType::Filled) {
        quad(0, 0, 1, 1);
        return;
    }
    const float fill = image.FillAmount();
    if (fill <= 0) return;
    const int origin = image.FillOrigin();
    switch (image.GetFillMethod()) {
        case Image::FillMethod::Horizontal:
            // Even origins grow from the left, odd ones from the right: a fill of 0.3 from the
            // right covers 0.7 to 1.
            if (origin % 2 == 0)
                quad(0, 0, fill, 1);
            else
                quad(1 - fill, 0, 1, 1);
            return;
        case Image::FillMethod::Vertical:
            if (origin % 2 == 0)
                quad(0, 0, 1, fill);
            else
                quad(0, 1 - fill, 1, 1);
            return;
        default:
            break;
    }
    if (fill >= 1) {
        quad(0, 0, 1, 1);
        return;
    }
    // Radial: a fan from the method's centre through the swept part of the square. Sample angles plus
    // every square corner inside the sweep, so the edge follows the square exactly.
    const RadialFill r = RadialFor(image.GetFillMethod(), origin);
    const float sign = image.FillClockwise() ? -1.0f : 1.0f;
    // A counterclockwise fill covers the same sector from its other end: the bottom-left quarter,
    // 90 down to 0 clockwise, starts at 0 and climbs to 90.
    const float start = image.FillClockwise() ? r.start : r.start - r.range;
    std::vector<float> steps;  // fractions of the full range, 0..fill
    const int samples = std::max(2, static_cast<int>(std::ceil(48.0f * fill)));
    for (int i = 0; i <= samples; ++i) steps.push_back(fill * static_cast<float>(i) / samples);
    const Vector2 squareCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& q : squareCorners) {
        const Vector2 d = q - r.centre;
        // A centre that lies on a corner has no direction towards that corner.
        if (d.SqrMagnitude() < 1e-8f) continue;
        const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Turns the corner's angle into degrees travelled from the start in the fill's direction.
        // For a full clockwise circle from the bottom (start -90), the bottom-left corner at -135
        // gives 45, a fraction of 0.125; the bottom-right one at -45 gives -45, wrapped to 315, or
        // 0.875.
        float along = std::fmod((angle - start) * sign, 360.0f);
        if (along < 0) along += 360.0f;
        const float fraction = along / r.range;
        // A corner past the fill would stretch the fan beyond its end, and both ends are in the
        // list already.
        if (fraction > 0 && fraction < fill) steps.push_back(fraction);
    }
    // The corners were appended after the samples, and the fan joins neighbouring entries, so they
    // must be in angular order.
    std::sort(steps.begin(), steps.end());
    auto boundary = [&](float fraction) {
        const float a = (start + sign * fraction * r.range) * Mathf::Deg2Rad;
        return ExitUnitSquare(r.centre, {std::cos(a), std::sin(a)});
    };
    const BatchVertex centre = vertex(r.centre.x, r.centre.y);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const Vector2 p0 = boundary(steps[i]), p1 = boundary(steps[i + 1]);
        BatchTriangle(centre, vertex(p0.x, p0.y), vertex(p1.x, p1.y), texture, 0);
    }
}

void GlRenderBackend::DrawRawImage(RawImage& image) {
    const RectTransform& rt = *image.Rectangle();
    const Rect rect = rt.GetRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    unsigned texture = whiteTexture;
    if (const auto& t = image.GetTexture()) {
        texture = TextureFor(t);
        if (!texture) return;  // a render texture without a device side shows nothing
    }
    Color color = image.GetColor();
    color.a = image.EffectiveAlpha();
    const Rect u = image.UvRect();
    const Vector3 corners[4] = {ToScreen(rt, rect.x, rect.y), ToScreen(rt, rect.x, rect.YMax()),
                                ToScreen(rt, rect.XMax(), rect.YMax()), ToScreen(rt, rect.XMax(), rect.y)};
    const float uv[4] = {u.x, u.y, u.x + u.width, u.y + u.height};
    BatchQuad(corners, uv, color, texture, 0);
}

GlRenderBackend::Font* GlRenderBackend::FontFor(const std::string& path) {
    const std::string key = path.empty() ? kDefaultFont : path;
    auto it = fonts.find(key);
    if (it != fonts.end()) return &it->second;
    Font font;
    font.atlas = std::make_unique<FontAtlas>();
    std::string error;
    if (!font.atlas->Load(Resources::FilePath(key, ".ttf"), error)) {
        if (key != kDefaultFont) {
            Log::Warning("Font '" + key + "' cannot be read (" + error + "): labels use the default font.");
            // Recurses once at most: the empty path becomes the default key, which does not enter
            // this branch.
            Font* fallback = FontFor("");
            return fallback;
        }
        std::string systemError;
        // Even if this fails too, the font is stored below, so later calls find it and the error
        // is not logged again for each label.
        if (!font.atlas->Load(kSystemFont, systemError)) {
            Log::Error("No font can be read (" + error + "; " + systemError +
                       "): text draws as boxes. Build the morvent_sprites target to copy the font in.");
        }
    }
    glGenTextures(1, &font.texture);
    glBindTexture(GL_TEXTURE_2D, font.texture);
    // The texture has no mipmaps, and GL's default minifying filter needs them; without this
    // setting the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    font.revision = 0;
    // The map does not move its elements when it grows, so the pointer stays valid while other
    // fonts are added.
    return &fonts.emplace(key, std::move(font)).first->second;
}

void GlRenderBackend::DrawText(Text& text) {
    const RectTransform& rt = *text.Rectangle();
    const Rect rect = rt.GetRect();
    Font* font = FontFor(text.FontPath());
    if (!font) return;
    // Has to come before the revision check, since laying out the text is what can add glyphs to
    // the atlas.
    const TextLayoutResult layout = LayoutText(*font->atlas, text.Runs(), {rect.width, rect.height},
                                               text.Alignment(), text.ShrinkToFit());
    if (layout.glyphs.empty()) return;
    if (font->revision != font->atlas->Revision()) {
        // New glyphs were baked: upload the atlas before anything samples it this frame.
        BatchFlush();
        glBindTexture(GL_TEXTURE_2D, font->texture);
        // The atlas has one byte per pixel and tightly packed rows; GL otherwise expects each row
        // to start on a multiple of four bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, font->atlas->Pixels().data());
        font->revision = font->atlas->Revision();
    }
    // The label colour's alpha is in each run already; the canvas groups' factor is not.
    const float own = text.GetColor().a;
    // Divides the label's alpha out so it is not applied twice: own 0.5 and effective 0.25 leave
    // 0.5, which takes a run's alpha of 0.8 to 0.4. A fully transparent label gets 0, and each
    // glyph is then skipped.
    const float groups = own > 0 ? text.EffectiveAlpha() / own : 0.0f;
    const float su = font->atlas->SolidU(), sv = font->atlas->SolidV();
    // Both corners are the same atlas point, so a stroke has one even value all over and can share
    // the batch of the ordinary glyphs.
    const float solid[4] = {su, sv, su, sv};
    for (const GlyphQuad& g : layout.glyphs) {
        Color c = g.color;
        c.a *= groups;
        if (c.a <= 0.001f) continue;
        // Glyph positions count from the rectangle's lower-left corner, which is not the
        // transform's origin unless rect.x and rect.y are 0.
        const float x0 = rect.x + g.position.x, y0 = rect.y + g.position.y;
        const float x1 = x0 + g.position.width, y1 = y0 + g.position.height;
        if (!g.box) {
            const Vector3 corners[4] = {ToScreen(rt, x0, y0), ToScreen(rt, x0, y1), ToScreen(rt, x1, y1),
                                        ToScreen(rt, x1, y0)};
            const float uv[4] = {g.uv.x, g.uv.y, g.uv.XMax(), g.uv.YMax()};
            BatchQuad(corners, uv, c, font->texture, 1);
            continue;
        }
        // The placeholder box of a missing glyph: four strokes.
        const float s = std::max(1.0f, g.position.height * 0.08f);
        const Rect strokes[4] = {Rect(x0, y0, x1 - x0, s), Rect(x0, y1 - s, x1 - x0, s),
                                 Rect(x0, y0, s, y1 - y0), Rect(x1 - s, y0, s, y1 - y0)};
        for (const Rect& k : strokes) {
            const Vector3 corners[4] = {ToScreen(rt, k.x, k.y), ToScreen(rt, k.x, k.YMax()),
                                        ToScreen(rt, k.XMax(), k.YMax()), ToScreen(rt, k.XMax(), k.y)};
            BatchQuad(corners, solid, c, font->texture, 1);
        }
    }
}

}  // namespace Engine
