/*
 * Draws the engine's cameras with OpenGL ES 3 and streams coloured triangles through one shared
 * batch. A frame opens lazily in EnsureFrame, which skips it when nothing visible changed; cameras
 * then draw into their own texture, an intermediate scene target or the screen, and FinishFrame
 * resolves, flushes and limits the frames in flight. Inside a camera the order is clear, shadow
 * map, opaque meshes, blended meshes, strips, particles, outlines. GPU copies of meshes and
 * textures are cached by address and checked by weak pointer and revision. Every call needs the GL
 * context to be current.
 */
#include "engine/window/GlRenderBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/VisualChanges.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"
#include "engine/window/FontAtlas.h"

namespace Engine {

namespace {

// ---- programs ----

constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uNormalMatrix;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec2 vUv;
out highp vec4 vShadow;
void main() {
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    vShadow = uShadowMatrix * vec4(aPosition, 1.0);
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// uShading: 0 lit, 1 unlit, 2 two-band toon. uShadowMode: 0 no shadow, 1 hard (one comparison), 2 soft
// (nine filtered comparisons around the point: percentage-closer filtering).
constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in highp vec4 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadowMode;
uniform highp vec2 uShadowTexel;
uniform highp float uShadowDistance;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform int uShading;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uDim;
uniform float uBand;
out vec4 fragColor;
// 1 where the light reaches the point, 0 where something nearer the light covers it.
float Sunlight(float facing) {
    if (uShadowMode == 0) return 1.0;
    // Shadows end at the shadow distance along the view, fading out over its last tenth.
    highp float depth = 1.0 / gl_FragCoord.w;
    if (depth >= uShadowDistance) return 1.0;
    float fade = smoothstep(0.9 * uShadowDistance, uShadowDistance, depth);
    highp vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Surfaces turned away from the light need a larger margin against their own depth.
    p.z -= mix(0.0015, 0.0004, clamp(facing, 0.0, 1.0));
    if (uShadowMode == 1) return mix(texture(uShadowMap, p), 1.0, fade);
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
        }
    }
    return mix(sum / 9.0, 1.0, fade);
}
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 color = base.rgb;
    if (uShading != 1) {
        vec3 n = normalize(vNormal);
        float facing = dot(n, -uLightDirection);
        float sun = Sunlight(facing);
        if (uShading == 2) {
            float lit = smoothstep(uBand - 0.03, uBand + 0.03, facing * 0.5 + 0.5) * sun;
            color = base.rgb * mix(uAmbient + uDim * 0.3, uAmbient + uLightColor, lit);
        } else {
            color = base.rgb * (uAmbient + uLightColor * max(facing, 0.0) * sun);
        }
    }
    fragColor = vec4(color + uEmission, base.a);
}
)";

// The shadow map's depth pass: positions only.
constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";

// Nothing to output: the pass has no colour attachment, and depth is written by the fixed
// pipeline.
constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Pushes each vertex outwards along its normal as seen on screen. Multiplying by clip.w cancels
// the later perspective division, so the rim has the same width near and far. Normals pointing
// straight along the view have no screen direction and are left in place instead of being divided
// by almost zero. With uExtrude at zero this draws the plain silhouette.
constexpr const char* kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform vec2 uExtrude;
void main() {
    vec4 clip = uMvp * vec4(aPosition, 1.0);
    vec2 n = (uMvp * vec4(aNormal, 0.0)).xy;
    float len = length(n);
    if (len > 1e-5) clip.xy += n / len * uExtrude * clip.w;
    gl_Position = clip;
}
)";

constexpr const char* kOutlineFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// The attribute locations must match the pointers set up for batchVao in the constructor. uMatrix
// is the view projection for world geometry and the identity for vertices already in clip space.
constexpr const char* kBatchVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// uMode: 0 colour x texture, 1 signed-distance text (the atlas' red channel).
constexpr const char* kBatchFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
uniform float uEdge;
out vec4 fragColor;
void main() {
    if (uMode == 1) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.7, 0.01);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(uEdge - w, uEdge + w, d));
    } else {
        fragColor = vColor * texture(uTexture, vUv);
    }
}
)";

// Returns 0 on failure, with the driver's log in error and the shader object already deleted.
unsigned Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns 0 when either stage or the link fails, and leaves no shader objects behind in any of
// these cases.
unsigned Link(const char* vertex, const char* fragment, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are only marked for deletion here; GL keeps them while they are attached, so
    // they go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// A null rgba allocates storage without filling it, which is how render textures get their colour
// buffer. The new texture stays bound on the active unit.
unsigned MakeTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // A mipmap filter is chosen only when the levels are generated below; without them the texture
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

// GL_FALSE means no transposition, so the matrix array has to be in column-major order.
void SetMatrix(int location, const Matrix4x4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// 0 lit, 1 unlit, 2 toon: see the header.
int ShadingOf(const Shader* shader) {
    // No shader counts as lit, and so does any name that matches none of the groups below.
    if (!shader) return 0;
    const std::string& name = shader->Name();
    if (name == "Standard/Unlit" || StartsWith(name, "Particles/") || StartsWith(name, "Sprites/") ||
        StartsWith(name, "UI/") || name == "Effects/Line") {
        return 1;
    }
    if (StartsWith(name, "Toon/")) return 2;
    return 0;
}

// Returns a view, not a copy, so it must be used while the string behind it is alive. The callers
// here pass it straight into a lookup.
std::string_view MainColorName(const Material& m) {
    const auto& shader = m.GetShader();
    return shader && !shader->MainColorProperty().empty() ? std::string_view(shader->MainColorProperty())
                                                          : std::string_view("_BaseColor");
}

std::string_view MainTextureName(const Material& m) {
    const auto& shader = m.GetShader();
    return shader && !shader->MainTextureProperty().empty() ? std::string_view(shader->MainTextureProperty())
                                                            : std::string_view("_BaseMap");
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Small deterministic generator for particle spawns (xorshift).
float Random01(unsigned& state) {
    // The state must not be zero, because xorshift would then return zero for ever. The low 24
    // bits fit a float exactly and are divided by 2^24, so the result lies in 0..1 and never
    // reaches 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Sky colour along a view direction: ground, horizon and zenith blended by elevation.
Color SkyColor(float elevation) {
    const Color zenith{0.26f, 0.45f, 0.74f, 1.0f};
    const Color horizon{0.72f, 0.81f, 0.90f, 1.0f};
    const Color ground{0.30f, 0.31f, 0.34f, 1.0f};
    auto mix = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
    };
    // Elevation is the y of a unit view direction. The exponent below 1 leaves the horizon colour
    // quickly: an elevation of 0.5 is already about 0.66 of the way to the zenith colour. Below
    // the horizon the ground colour is complete at -1/6.
    if (elevation >= 0) return mix(horizon, zenith, std::pow(std::min(elevation, 1.0f), 0.6f));
    return mix(horizon, ground, std::min(1.0f, -elevation * 6.0f));
}

}  // namespace

int GlRenderBackend::Program::Uniform(const char* name) {
    // Locations are looked up once per name. A result of -1 for a uniform the program lacks is
    // cached as well, and the glUniform calls ignore that location.
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    const int location = glGetUniformLocation(id, name);
    uniforms.emplace(name, location);
    return location;
}

// ---- programs and device state ----

GlRenderBackend::GlRenderBackend() {
    // When the programs fail to build, ready stays false and no other GL object is made; the
    // drawing entry points test it and return.
    ready = BuildPrograms();
    if (!ready) return;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture = MakeTexture(1, 1, white, false);
    // A soft round dot for particles: alpha falls smoothly from the centre to the rim.
    constexpr int kDot = 64;
    std::vector<std::uint8_t> dot(static_cast<size_t>(kDot) * kDot * 4);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            // Samples at pixel centres, mapped to -1..1: column 0 of 64 gives -0.984. Corners lie
            // further than 1 from the centre and are clamped to alpha 0, so the quad's edges never
            // show.
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = Mathf::Clamp01(1.0f - r);
            std::uint8_t* p = &dot[(static_cast<size_t>(y) * kDot + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // The smoothstep curve flattens the falloff at both ends. Halfway to the rim a is 0.5,
            // the curve gives 0.5, and 128 is stored.
            p[3] = static_cast<std::uint8_t>(std::lround(a * a * (3 - 2 * a) * 255));
        }
    }
    particleTexture = MakeTexture(kDot, kDot, dot.data(), true);

    glGenVertexArrays(1, &batchVao);
    glGenBuffers(1, &batchVbo);
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    // Each vertex is three floats of position, two of texture coordinates and four of colour,
    // hence the offsets 0, 3 and 5 floats. The pointers capture the buffer bound at this moment,
    // so batchVbo has to be bound before them. A change to BatchVertex must be repeated here and
    // in the batch shader.
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);

    // A query that leaves the value at zero keeps the default limit instead of replacing it with
    // an unusable one.
    GLint value = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &value);
    maxSamples = std::max(1, static_cast<int>(value));
    value = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &value);
    if (value > 0) maxRenderbufferSize = static_cast<int>(value);
    value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    if (value > 0) maxTextureSize = static_cast<int>(value);
}

GlRenderBackend::~GlRenderBackend() {
    if (!ready) return;
    // Fences, targets and caches are released while the context is still current. GL ignores name
    // 0 in the delete calls, so a render texture without a depth buffer needs no special case.
    for (void*& fence : frameFences) {
        if (fence) glDeleteSync(static_cast<GLsync>(fence));
        fence = nullptr;
    }
    ReleaseSceneTarget();
    ReleaseShadowMap();
    for (auto& [key, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
    for (auto& [key, t] : targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    for (auto& [key, f] : fonts) glDeleteTextures(1, &f.texture);
    glDeleteTextures(1, &whiteTexture);
    glDeleteTextures(1, &particleTexture);
    glDeleteVertexArrays(1, &batchVao);
    glDeleteBuffers(1, &batchVbo);
    glDeleteProgram(meshProgram.id);
    glDeleteProgram(outlineProgram.id);
    glDeleteProgram(batchProgram.id);
    glDeleteProgram(shadowProgram.id);
}

bool GlRenderBackend::BuildPrograms() {
    std::string error;
    // Each program is tried only if the one before it was built, so a non-zero shadow program at
    // the end means that all four exist, and error still holds the log of the first failure.
    meshProgram.id = Link(kMeshVertex, kMeshFragment, error);
    if (meshProgram.id) outlineProgram.id = Link(kOutlineVertex, kOutlineFragment, error);
    if (outlineProgram.id) batchProgram.id = Link(kBatchVertex, kBatchFragment, error);
    if (batchProgram.id) shadowProgram.id = Link(kShadowVertex, kShadowFragment, error);
    if (!shadowProgram.id) {
        Log::Error("GLES renderer: a shader program failed to build (" + error + ").");
        return false;
    }
    return true;
}

// ---- frame and targets ----

void GlRenderBackend::BeginFrame(int width, int height) {
    // At least 1 in each direction, because BindOutput divides by these sizes. If EnsureFrame
    // opens a frame that is drawn, it replaces them with the size reported by Screen.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
    EnsureFrame();
}

// Compares a stamp of the world, the visual change count, the hierarchy epoch and the latest pose
// with the one of the previous call. The call consumes what it finds: it stores the new stamp and
// clears redrawRequested, so it may run only once per frame, and EnsureFrame takes care of that.
bool GlRenderBackend::PictureChanged() {
    World* world = World::Current();
    const PictureStamp now{world, VisualChanges::Count(), SceneObject::HierarchyEpoch(),
                           Transform::LatestPoseStamp()};
    // Particles and trails move by themselves every frame.
    const RenderSystem* scene = world ? world->FindSystem<RenderSystem>() : nullptr;
    const bool animating = scene && (!scene->ParticleSystems().empty() || !scene->Trails().empty());
    const bool changed = redrawRequested || animating || now != drawn;
    redrawRequested = false;
    drawn = now;
    return changed;
}

// Opens the frame on the first call and returns the same answer on later calls until FinishFrame
// closes it. False means the frame is skipped and nothing may be drawn. Statistics are reset even
// for a skipped frame.
bool GlRenderBackend::EnsureFrame() {
    if (frameOpen) return !frameSkipped;
    frameOpen = true;
    stats = {};
    frameSkipped = !PictureChanged();
    if (frameSkipped) return false;
    screenWidth = std::max(1, Screen::Width());
    screenHeight = std::max(1, Screen::Height());
    // Scissor and write masks also limit glClear, so whatever the last frame left behind is reset
    // before the buffers are cleared.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Runs before any camera draws, since creating the target changes framebuffer bindings and
    // BindOutput relies on sceneTargetInUse.
    sceneTargetInUse = PrepareSceneTarget();
    sceneTargetDrawn = false;
    // The intermediate target is cleared as well, because a camera that covers only part of it, or
    // clears nothing, would otherwise show the last frame's pixels. The screen is bound again
    // afterwards.
    if (sceneTargetInUse) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.fbo);
        glViewport(0, 0, sceneTarget.width, sceneTarget.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenWidth, screenHeight);
        sceneTargetInfo = {true, sceneTarget.width, sceneTarget.height, sceneTarget.allocatedSamples};
    } else {
        sceneTargetInfo = {false, screenWidth, screenHeight, 1};
    }
    return true;
}

// Decides whether cameras draw into an intermediate buffer, and makes or reuses it. False means
// they draw straight to the screen, either because neither scaling nor multisampling is wanted or
// because the device refused the target.
bool GlRenderBackend::PrepareSceneTarget() {
    // The count is limited to what the device offers; the loop then drops the lowest set bit until
    // one is left, so 6 (binary 110) becomes 4.
    int samples = std::clamp(QualitySettings::MsaaSampleCount(), 1, maxSamples);
    while ((samples & (samples - 1)) != 0) samples &= samples - 1;  // a power of two
    const float scale = QualitySettings::RenderScale();
    // Each side is rounded to whole pixels and kept between 1 and the largest renderbuffer: 1080
    // at a scale of 0.75 gives 810.
    auto scaled = [&](int size) {
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * scale)), 1,
                          maxRenderbufferSize);
    };
    const int width = scaled(screenWidth), height = scaled(screenHeight);
    if (samples == 1 && width == screenWidth && height == screenHeight) {
        ReleaseSceneTarget();
        return false;
    }
    SceneTarget& t = sceneTarget;
    // Compared with the requested sample count, not the allocated one. A device may grant more
    // samples than asked for, and comparing those would rebuild the target every frame.
    if (t.fbo && t.width == width && t.height == height && t.samples == samples) return true;
    ReleaseSceneTarget();
    // A target the device refused is not asked for again until the pipeline or the screen changes.
    if (failedTarget.width == width && failedTarget.height == height && failedTarget.samples == samples)
        return false;
    t.width = width;
    t.height = height;
    t.samples = samples;
    // Leaves the new buffer bound, which the sample query after the colour buffer depends on.
    auto storage = [&](unsigned& buffer, GLenum format, int count) {
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (count > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, width, height);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        }
    };
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    storage(t.color, GL_RGBA8, samples);
    GLint allocated = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &allocated);
    t.allocatedSamples = std::max(1, static_cast<int>(allocated));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    storage(t.depth, GL_DEPTH24_STENCIL8, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // Depth and stencil must have the same sample count as the colour buffer, or the framebuffer
    // would not be complete.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples > 1) {
        // Samples resolve into a plain buffer of the same size and format first: a multisampled read
        // may neither scale nor convert to the screen's own format.
        glGenFramebuffers(1, &t.resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
        storage(t.resolveColor, GL_RGBA8, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.resolveColor);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("GLES renderer: no " + std::to_string(width) + " x " + std::to_string(height) +
                   " target with " + std::to_string(samples) +
                   " samples can be made; the cameras draw straight to the screen.");
        // The release resets only sceneTarget; the refused size is stored separately, so the next
        // frame neither tries again nor logs again.
        ReleaseSceneTarget();
        failedTarget = {false, width, height, samples};
        return false;
    }
    return true;
}

// Also clears the two per-frame flags, so a later resolve cannot read from a deleted buffer.
void GlRenderBackend::ReleaseSceneTarget() {
    SceneTarget& t = sceneTarget;
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.resolveFbo) glDeleteFramebuffers(1, &t.resolveFbo);
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.resolveColor) glDeleteRenderbuffers(1, &t.resolveColor);
    t = SceneTarget{};
    sceneTargetInUse = false;
    sceneTargetDrawn = false;
}

void GlRenderBackend::ResolveSceneTarget() {
    // Does nothing when no camera used the target, and runs once per drawing: the flag is cleared
    // here and set again by BindOutput.
    if (!sceneTargetInUse || !sceneTargetDrawn) return;
    sceneTargetDrawn = false;
    // Waiting triangles are sent before the framebuffer bindings change, since a flush draws into
    // whatever is bound at the time.
    BatchFlush();
    // A blit obeys the scissor of the destination, so a leftover rectangle would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    const SceneTarget& t = sceneTarget;
    unsigned source = t.fbo;
    if (t.resolveFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFbo);
        glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = t.resolveFbo;
    }
    // Equal sizes are copied pixel for pixel; linear filtering is used only when the picture is
    // stretched or shrunk.
    const bool scaled = t.width != screenWidth || t.height != screenHeight;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    // Later drawing goes to the screen at full resolution, on top of the resolved picture.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
}

void GlRenderBackend::FinishFrame() {
    if (!ready) return;
    // Opens the frame if no camera did, so a changed scene without cameras still clears the
    // screen.
    lastFrameDrawn = EnsureFrame();
    if (lastFrameDrawn) {
        // The scene comes first and the remaining batch after it, so triangles still waiting here
        // land on top of the cameras' picture if the target was resolved earlier.
        ResolveSceneTarget();
        BatchFlush();
    }
    frameOpen = false;
    lastStats = stats;
    // A skipped frame reports empty statistics but keeps the previous target information. It
    // places no fence and does not advance frameNumber, which therefore counts drawn frames only.
    if (!lastFrameDrawn) return;
    lastSceneTarget = sceneTargetInfo;
    BoundFramesInFlight();
    ++frameNumber;
    // Expired objects may hold GPU memory for up to 120 drawn frames before they are swept.
    if (frameNumber % 120 == 0) SweepCaches();
}

// Drivers that do not hold the program back at the swap (offscreen surfaces, software rasterisers) keep
// the buffers of every frame still queued: without a bound, memory grows by each frame's uploads while the
// program runs ahead. A frame therefore waits until the frame two before it has been carried out.
void GlRenderBackend::BoundFramesInFlight() {
    // Two slots take turns: frame 7 uses slot 1 and finds the fence of frame 5 there.
    void*& slot = frameFences[frameNumber % 2];
    if (slot) {
        constexpr GLuint64 kWaitLimitNs = 1'000'000'000;
        // The flush bit makes sure the fence itself has been submitted, otherwise the wait could
        // last until the limit. After one second the frame goes on whatever the result.
        glClientWaitSync(static_cast<GLsync>(slot), GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNs);
        glDeleteSync(static_cast<GLsync>(slot));
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Copies the screen as RGBA with the bottom row first, as GL delivers it, and leaves the screen
// framebuffer bound. Pixels still in the batch or the scene target are not included, so
// FinishFrame has to run first.
bool GlRenderBackend::ReadScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) const {
    if (!ready) return false;
    width = screenWidth;
    height = screenHeight;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

// Blocks until the GPU has carried out every command issued so far.
void GlRenderBackend::WaitIdle() const {
    if (ready) glFinish();
}

bool GlRenderBackend::ReadRenderTexture(const RenderTexture& texture, std::vector<std::uint8_t>& rgba) const {
    // The handle is a key into targets, not a GL name. A texture that was never created, or
    // already released, is not found and gives false with rgba untouched.
    auto it = targets.find(texture.BackendHandle());
    if (it == targets.end()) return false;
    rgba.assign(static_cast<size_t>(it->second.width) * it->second.height * 4, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, it->second.width, it->second.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Binds the screen again, since drawing code expects it outside a camera.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

// Makes a framebuffer with a colour texture and, if asked for, a depth-stencil buffer. The texture
// receives its handle only after the framebuffer proved complete; on failure everything made here
// is deleted and the old handle stays.
bool GlRenderBackend::CreateRenderTexture(RenderTexture& texture) {
    if (!ready) return false;
    Target t;
    t.width = texture.Width();
    t.height = texture.Height();
    // No mipmaps: the contents change with each drawing, and only the base level is written by the
    // framebuffer.
    t.color = MakeTexture(t.width, t.height, nullptr, false);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // Depth always comes with stencil: outlines need it.
    if (texture.DepthBits() > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("GLES renderer: a " + std::to_string(t.width) + " x " + std::to_string(t.height) +
                   " render texture could not be made.");
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
        return false;
    }
    // Counted up and never reused, unlike GL names, so a stale handle cannot reach a newer target.
    const unsigned long long handle = ++nextTarget;
    targets.emplace(handle, t);
    texture.SetBackendHandle(handle);
    return true;
}

// May be called for a texture that has no target here; the handle is then simply set to 0.
void GlRenderBackend::ReleaseRenderTexture(RenderTexture& texture) {
    auto it = targets.find(texture.BackendHandle());
    if (it != targets.end()) {
        glDeleteFramebuffers(1, &it->second.fbo);
        glDeleteTextures(1, &it->second.color);
        glDeleteRenderbuffers(1, &it->second.depth);
        targets.erase(it);
    }
    texture.SetBackendHandle(0);
}

void GlRenderBackend::DisplayModeRequested(const Resolution& resolution, FullScreenMode mode) {
    // Without a handler the request is dropped.
    if (displayModeHandler) displayModeHandler(resolution, mode);
}

// Returns 0 for a texture without a target. DrawRenderer and BatchFlush replace 0 with the white
// texture.
unsigned GlRenderBackend::TargetColor(const RenderTexture& texture) const {
    auto it = targets.find(texture.BackendHandle());
    return it == targets.end() ? 0 : it->second.color;
}

// Chooses the framebuffer for a camera in this order: its own render texture, the scene target,
// the screen. Camera rectangles are in output pixels, so scaleX and scaleY differ from 1 only for
// the scene target; for a 1920 wide screen drawn at 1440 scaleX is 0.75.
void GlRenderBackend::BindOutput(const Camera& camera, int& outWidth, int& outHeight, float& scaleX,
                                 float& scaleY) {
    scaleX = scaleY = 1.0f;
    const std::shared_ptr<RenderTexture>& target = camera.TargetTexture();
    if (target) {
        // Render textures are created on first use. If that fails the lookup below finds nothing
        // and the camera falls through to the shared outputs.
        if (!target->IsCreated()) target->Create();
        auto it = targets.find(target->BackendHandle());
        if (it != targets.end()) {
            glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
            outWidth = it->second.width;
            outHeight = it->second.height;
            return;
        }
    }
    if (sceneTargetInUse) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.fbo);
        outWidth = sceneTarget.width;
        outHeight = sceneTarget.height;
        scaleX = static_cast<float>(sceneTarget.width) / static_cast<float>(screenWidth);
        scaleY = static_cast<float>(sceneTarget.height) / static_cast<float>(screenHeight);
        // Tells ResolveSceneTarget that there is something to copy; without it the camera's
        // picture would never reach the screen.
        sceneTargetDrawn = true;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    outWidth = screenWidth;
    outHeight = screenHeight;
}

// ---- meshes and textures ----

GlRenderBackend::MeshEntry* GlRenderBackend::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    // Returns the GPU copy of a mesh, uploading it when it is new or its revision has moved on.
    // Meshes that are missing, invalid or without indices give null, and callers skip them.
    if (!mesh || mesh->Indices().empty() || !mesh->IsValid()) return nullptr;
    // The raw address is only a lookup key; the weak pointer stored beside it proves that the
    // entry belongs to this mesh without keeping the mesh alive.
    MeshEntry& e = meshes[mesh.get()];
    if (e.mesh.lock() != mesh) {
        // A new mesh, or another one at a freed address.
        if (e.vao) {
            glDeleteVertexArrays(1, &e.vao);
            glDeleteBuffers(1, &e.vbo);
            glDeleteBuffers(1, &e.ibo);
        }
        e = MeshEntry{};
        e.mesh = mesh;
    }
    e.lastUsed = frameNumber;
    if (e.vao && e.revision == mesh->Revision()) return &e;
    // A changed mesh keeps its buffer names and only refills them.
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    const auto& v = mesh->Vertices();
    const auto& n = mesh->Normals();
    const auto& uv = mesh->Uvs();
    std::vector<float> data;
    data.reserve(v.size() * 8);
    for (size_t i = 0; i < v.size(); ++i) {
        // Short or missing arrays are filled up with an upward normal and zero coordinates, so
        // each vertex has the eight floats the stride below expects.
        const Vector3 normal = i < n.size() ? n[i] : Vector3::Up();
        const Vector2 t = i < uv.size() ? uv[i] : Vector2::Zero();
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, t.x, t.y});
    }
    // The vertex array is bound first because it records the index buffer binding as well as the
    // attribute pointers; drawing later binds only the vertex array.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(std::uint32_t)),
                 mesh->Indices().data(), GL_STATIC_DRAW);
    constexpr GLsizei kStride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding cannot change this mesh.
    glBindVertexArray(0);
    e.indexCount = static_cast<int>(mesh->Indices().size());
    // Stored after the upload; from now on the early return above serves this revision.
    e.revision = mesh->Revision();
    return &e;
}

// Returns a GL texture for any kind of texture. Null and textures whose pixel array does not match
// their size become white, which leaves the tint colour unchanged. Render textures are answered
// from their target and may give 0.
unsigned GlRenderBackend::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return whiteTexture;
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture.get())) return TargetColor(*rt);
    const size_t expected = static_cast<size_t>(texture->Width()) * texture->Height() * 4;
    if (texture->Width() <= 0 || texture->Height() <= 0 || texture->Pixels().size() != expected) {
        return whiteTexture;
    }
    TextureEntry& e = textures[texture.get()];
    // A freed texture's address can be used again by another one, so the old GL texture is deleted
    // unless the weak pointer still leads to the same object.
    if (e.texture.lock() != texture) {
        if (e.id) glDeleteTextures(1, &e.id);
        e = TextureEntry{};
        e.texture = texture;
    }
    e.lastUsed = frameNumber;
    if (e.id && e.revision == texture->Revision()) return e.id;
    // A new revision may have another size, so the texture is made afresh rather than updated in
    // place.
    if (e.id) glDeleteTextures(1, &e.id);
    e.id = MakeTexture(texture->Width(), texture->Height(), texture->Pixels().data(), true);
    e.revision = texture->Revision();
    return e.id;
}

// Frees GPU copies whose owner is gone. Entries of living meshes and textures stay however long
// they have not been used. The erase calls return the next element, which keeps the iteration
// valid.
void GlRenderBackend::SweepCaches() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.mesh.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    // Particle visuals hold no GL objects, so dropping the entry is enough.
    std::erase_if(particleVisuals, [](const ParticleVisual& v) { return !v.system.IsAlive(); });
}

// ---- streamed batch ----

void GlRenderBackend::BatchBegin(const Matrix4x4& matrix) {
    // Triangles already queued belong to the old matrix and must be drawn with it first.
    BatchFlush();
    batchMatrix = matrix;
}

void GlRenderBackend::BatchUse(unsigned texture, int mode) {
    // One flush draws with one texture and one mode, so a change of either sends the queue.
    // Triangles are never reordered, which keeps later ones on top; drawing that alternates
    // between textures costs one draw call per change.
    if (!batch.empty() && (texture != batchTexture || mode != batchMode)) BatchFlush();
    batchTexture = texture;
    batchMode = mode;
}

void GlRenderBackend::BatchQuad(const Vector3 corners[4], const float uv[4], Color color, unsigned texture,
                                int mode) {
    // corners: bottom-left, top-left, top-right, bottom-right; uv: u0, v0, u1, v1.
    const BatchVertex bl{corners[0].x, corners[0].y, corners[0].z, uv[0],  uv[1],
                         color.r,      color.g,      color.b,      color.a};
    const BatchVertex tl{corners[1].x, corners[1].y, corners[1].z, uv[0],  uv[3],
                         color.r,      color.g,      color.b,      color.a};
    const BatchVertex tr{corners[2].x, corners[2].y, corners[2].z, uv[2],  uv[3],
                         color.r,      color.g,      color.b,      color.a};
    const BatchVertex br{corners[3].x, corners[3].y, corners[3].z, uv[2],  uv[1],
                         color.r,      color.g,      color.b,      color.a};
    // Both triangles share the diagonal from bottom left to top right and run in the same
    // direction. The batch has no index buffer, so a quad takes six vertices.
    BatchTriangle(bl, tl, tr, texture, mode);
    BatchTriangle(bl, tr, br, texture, mode);
}

void GlRenderBackend::BatchTriangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
                                    unsigned texture, int mode) {
    BatchUse(texture, mode);
    batch.push_back(a);
    batch.push_back(b);
    batch.push_back(c);
}

// Draws the queue into the framebuffer, viewport, blending and depth state that are current now,
// so callers must flush before changing any of these. An empty queue costs nothing and touches no
// state.
void GlRenderBackend::BatchFlush() {
    if (batch.empty()) return;
    glUseProgram(batchProgram.id);
    SetMatrix(batchProgram.Uniform("uMatrix"), batchMatrix);
    glUniform1i(batchProgram.Uniform("uMode"), batchMode);
    glUniform1f(batchProgram.Uniform("uEdge"), FontAtlas::kEdgeValue);
    glUniform1i(batchProgram.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Texture 0 stands for no texture, and white lets the vertex colour through unchanged.
    glBindTexture(GL_TEXTURE_2D, batchTexture ? batchTexture : whiteTexture);
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for an
    // earlier draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(BatchVertex)), batch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.size() / 3);
    batch.clear();
}

// ---- cameras ----

void GlRenderBackend::DrawCamera(const Camera& camera, const RenderSystem& scene) {
    // Draws one camera completely and leaves the screen bound again. The frame is opened here if
    // nothing did so before, and in a skipped frame the call has no effect.
    if (!ready || !EnsureFrame()) return;
    // Earlier triangles were meant for the previous output, so they go out before BindOutput
    // changes it.
    BatchFlush();
    int outWidth = 0, outHeight = 0;
    float scaleX = 1, scaleY = 1;
    BindOutput(camera, outWidth, outHeight, scaleX, scaleY);
    const Rect pixels = camera.PixelRect();
    // The edges are rounded, not the size, so cameras side by side meet without a gap: a split at
    // 500.5 ends the left one at pixel 501 and starts the right one there.
    const int x = static_cast<int>(std::lround(pixels.x * scaleX));
    const int y = static_cast<int>(std::lround(pixels.y * scaleY));
    const int w = static_cast<int>(std::lround(pixels.XMax() * scaleX)) - x;
    const int h = static_cast<int>(std::lround(pixels.YMax() * scaleY)) - y;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport; only the scissor keeps this camera from clearing its
    // neighbours.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const Color bg = camera.BackgroundColor();
    // The sky needs no colour clear because it covers the whole viewport. DepthOnly keeps the
    // picture of earlier cameras and draws over it, while Nothing also keeps their depth, so the
    // new geometry can be hidden by theirs.
    switch (camera.ClearMode()) {
        case CameraClear::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClear::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            DrawSky(camera);
            break;
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }

    // Projection on the left: points are taken into camera space first, then into clip space.
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Vector3 eye = camera.GetTransform()->Position();

    // The light: the first enabled directional light on a layer the camera draws (so a preview scene on
    // a layer of its own is lit by its own light), else the first enabled directional light; with an
    // ambient term from the sky.
    Vector3 lightDirection = Vector3(0.3f, -1.0f, 0.4f).Normalized();
    // Black until a light is found, so a scene without a directional light shows ambient light
    // only.
    Color lightColor{0, 0, 0, 1};
    const Light* key = nullptr;
    for (Light* light : scene.Lights()) {
        if (light->Type() != LightType::Directional) continue;
        if (camera.DrawsLayer(light->Owner()->Layer())) {
            key = light;
            break;
        }
        // Remembers the first directional light as a fallback while the search for one on a drawn
        // layer goes on.
        if (!key) key = light;
    }
    if (key) {
        lightDirection = key->GetTransform()->Forward();
        const Color c = key->GetColor();
        lightColor = {c.r * key->Intensity(), c.g * key->Intensity(), c.b * key->Intensity(), 1};
    }
    glUseProgram(meshProgram.id);
    glUniform3f(meshProgram.Uniform("uLightDirection"), lightDirection.x, lightDirection.y, lightDirection.z);
    // Together with the ambient term, a white surface facing a white light of intensity 1 gets
    // 0.36 + 0.75 = 1.11 in red, which an 8-bit target stores as 1.
    glUniform3f(meshProgram.Uniform("uLightColor"), lightColor.r * 0.75f, lightColor.g * 0.75f,
                lightColor.b * 0.75f);
    glUniform3f(meshProgram.Uniform("uAmbient"), 0.36f, 0.38f, 0.42f);
    glUniform1i(meshProgram.Uniform("uTexture"), 0);

    // Opaque front to back, then blended back to front.
    std::vector<DrawItem> opaque, blended;
    for (Renderer* r : scene.Renderers()) {
        if (!camera.DrawsLayer(r->Owner()->Layer()) || !r->GetMesh()) continue;
        // Squared distance sorts the same way as the real one and saves the root. It is measured
        // to the object's position, not to its nearest surface.
        const float d = (r->GetTransform()->Position() - eye).SqrMagnitude();
        const std::shared_ptr<Material> m = r->SharedMaterial(0);
        // Material slot 0 decides: an alpha below 0.999 or the blend keyword makes a renderer
        // blended. The small margin keeps rounding in the colour from moving an opaque object to
        // the blended list. Renderers without a material are opaque.
        const bool transparent =
            m && (r->ResolvedColor(0, MainColorName(*m)).a < 0.999f || m->IsKeywordEnabled("_ALPHABLEND"));
        (transparent ? blended : opaque).push_back({r, d});
    }
    // Near objects first lets the depth test reject hidden pixels early. The stable sort keeps
    // equal distances in scene order, so overlapping blended objects do not swap places from frame
    // to frame.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::stable_sort(blended.begin(), blended.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    // The key light's shadow map, drawn from the opaque renderers, then back to the camera's output.
    int shadowMode = 0;
    if (key && key->CastsShadows() && QualitySettings::MainLightShadows()) {
        // The shadow pass binds framebuffers of its own, and the camera's output may be any of
        // three, so the current binding is read back and restored with viewport and scissor.
        GLint output = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &output);
        if (DrawShadowMap(camera, *key, opaque)) shadowMode = QualitySettings::SoftShadows() ? 2 : 1;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(output));
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
    }
    lastShadowMapSize = shadowMode != 0 ? shadowMap.size : 0;
    // The shadow pass switched to its own program, and glUniform calls act on the program in use.
    glUseProgram(meshProgram.id);
    glUniform1i(meshProgram.Uniform("uShadowMode"), shadowMode);
    // Set to unit 1 even without shadows: two samplers of different types on the same unit make a
    // draw call fail, and uTexture already uses unit 0.
    glUniform1i(meshProgram.Uniform("uShadowMap"), 1);
    if (shadowMode != 0) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap.depth);
        // With linear filtering each lookup blends several depth comparisons, which softens the
        // edge further in mode 2; nearest gives the single comparison of mode 1.
        const GLint filter = shadowMode == 2 ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // MeshFor, TextureFor and the batch expect unit 0 to be active.
        glActiveTexture(GL_TEXTURE0);
        const float texel = 1.0f / static_cast<float>(shadowMap.size);
        glUniform2f(meshProgram.Uniform("uShadowTexel"), texel, texel);
        // The same reach that DrawShadowMap covers, so the fade ends where the map's slice of the
        // view ends.
        glUniform1f(meshProgram.Uniform("uShadowDistance"),
                    std::min(camera.FarClipPlane(), QualitySettings::ShadowDistance()));
    } else {
        // The vertex shader multiplies by this matrix in every mode, so it gets a defined value,
        // though the result is not used.
        shadowMatrix = Matrix4x4::Identity();
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind clockwise seen from outside, and the projection keeps that on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque) DrawRenderer(*item.renderer, viewProjection, false);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the target collects coverage: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75. With the colour factors it would stay at 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones but do not write depth, otherwise a near
    // one would cut out those drawn after it, including strips and particles.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : blended) DrawRenderer(*item.renderer, viewProjection, true);

    DrawStrips(camera, scene, viewProjection);
    DrawParticles(camera, scene, viewProjection);
    // Must be on again before the next depth clear, because glClear respects the depth mask.
    glDepthMask(GL_TRUE);
    // Outline widths are screen pixels, whatever the render scale.
    DrawOutlines(camera, scene, viewProjection, std::max(1, static_cast<int>(std::lround(pixels.width))),
                 std::max(1, static_cast<int>(std::lround(pixels.height))));

    // Leaves the state flat drawing needs: no depth test, no culling, no scissor, the full screen
    // as viewport, and blending still enabled.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
}

// Renders the casters' depth as seen from the light and stores shadowMatrix, which DrawRenderer
// combines with each model matrix. Returns false when there is no range to cover or no map can be
// made; the caller then draws without shadows. The map's framebuffer stays bound, and the caller
// restores its own.
bool GlRenderBackend::DrawShadowMap(const Camera& camera, const Light& light,
                                    const std::vector<DrawItem>& casters) {
    // The part of the view the shadows cover: from the near plane to the shadow distance (one cascade).
    const float nearPlane = camera.NearClipPlane();
    const float reach = std::min(camera.FarClipPlane(), QualitySettings::ShadowDistance());
    // Written as a negation so that a reach that is not a number is turned away too.
    if (!(reach > nearPlane)) return false;
    const int size =
        std::clamp(QualitySettings::MainLightShadowResolution(), 256, std::min(4096, maxTextureSize));
    if (!EnsureShadowMap(size)) return false;

    // A sphere around that slice of the view: its size does not change as the camera turns, so shadow
    // edges hold still.
    Vector3 corners[8];
    Vector3 centre;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: bit 0 is x, bit 1 is y, and the upper four lie at the
        // far end. For example i = 6 is x 0, y 1, far.
        const float depth = i < 4 ? nearPlane : reach;
        corners[i] =
            camera.ViewportToWorldPoint({static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), depth});
        // An eighth of each of the eight corners adds up to their average.
        centre += corners[i] * 0.125f;
    }
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, (c - centre).Magnitude());
    // Rounding up to a whole unit absorbs tiny differences in the computed corners, which would
    // otherwise change the texel size and make the edges flicker.
    radius = std::ceil(radius);

    const Vector3 direction = light.GetTransform()->Forward();
    // An up vector parallel to the light's direction gives no usable rotation, so a light shining
    // almost straight down or up uses forward instead.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    // The centre moves in whole texels across the light's view, so the map's pixels keep their place in
    // the world as the camera moves and the edges do not crawl.
    const Quaternion rotation = Quaternion::LookRotation(direction, up);
    const Vector3 right = rotation * Vector3::Right(), lightUp = rotation * Vector3::Up();
    // World size of one map pixel: a radius of 30 on a 2048 map gives 60 / 2048 = 0.0293.
    const float texel = 2.0f * radius / static_cast<float>(size);
    const float along = Vector3::Dot(centre, right), across = Vector3::Dot(centre, lightUp);
    // Only the difference to the nearest texel step is added. With a texel of 0.0293, a position
    // of 10.01 along the right axis moves by 0.0095 to 342 steps. The depth direction needs no
    // snapping.
    centre += right * (std::round(along / texel) * texel - along) +
              lightUp * (std::round(across / texel) * texel - across);
    // Casters up to two radii towards the light from the slice still throw their shadow into it.
    const Vector3 eye = centre - direction * (2.0f * radius);
    const Matrix4x4 view = Matrix4x4::LookAt(eye, centre, up).Inverse();
    // The depth range runs from 0 at the eye to three radii: two up to the centre and one more to
    // the far side of the sphere.
    const Matrix4x4 lightViewProjection =
        Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, 3.0f * radius) * view;
    // Clip space to the map's 0..1 texture and depth range.
    Matrix4x4 toTexture = Matrix4x4::Identity();
    // Scale by a half, then add a half: -1 becomes 0 and 1 becomes 1 on all three axes.
    toTexture(0, 0) = toTexture(1, 1) = toTexture(2, 2) = 0.5f;
    toTexture(0, 3) = toTexture(1, 3) = toTexture(2, 3) = 0.5f;
    shadowMatrix = toTexture * lightViewProjection;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.fbo);
    glViewport(0, 0, size, size);
    // The camera's scissor is still on and would restrict the clear and the casters to its
    // rectangle.
    glDisable(GL_SCISSOR_TEST);
    // Depth writes must be enabled before the clear, or the old map would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces cast (walls and floors are thin boxes and quads); the slope offset keeps lit surfaces
    // from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProgram.id);
    // Only the opaque list arrives here, so blended objects cast no shadow, nor do renderers on
    // layers this camera does not draw. Casters outside the view are included, since their shadows
    // may fall into it.
    for (const DrawItem& item : casters) {
        MeshEntry* mesh = MeshFor(item.renderer->GetMesh());
        if (!mesh) continue;
        SetMatrix(shadowProgram.Uniform("uMvp"),
                  lightViewProjection * item.renderer->GetTransform()->LocalToWorldMatrix());
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += mesh->indexCount / 3;
    }
    glBindVertexArray(0);
    // The offset would otherwise shift the depth of the camera's own meshes as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

// Keeps one square depth map and replaces it when the size changes. A size the device refused is
// remembered and not tried again while it is the one requested, so the error is logged once rather
// than every frame.
bool GlRenderBackend::EnsureShadowMap(int size) {
    if (shadowMap.fbo && shadowMap.size == size) return true;
    ReleaseShadowMap();
    if (size == failedShadowMapSize) return false;
    glGenTextures(1, &shadowMap.depth);
    glBindTexture(GL_TEXTURE_2D, shadowMap.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader samples through sampler2DShadow, which needs compare mode. A lookup then returns
    // 1 where the tested depth is less than or equal to the stored one, meaning lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowMap.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap.depth, 0);
    // There is no colour attachment, so colour output and reading are switched off for this
    // framebuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("GLES renderer: no " + std::to_string(size) + " x " + std::to_string(size) +
                   " shadow map can be made; the scene draws without shadows.");
        ReleaseShadowMap();
        failedShadowMapSize = size;
        return false;
    }
    shadowMap.size = size;
    return true;
}

// Resetting the struct also sets the size back, so the next EnsureShadowMap call builds a new map.
void GlRenderBackend::ReleaseShadowMap() {
    if (shadowMap.fbo) glDeleteFramebuffers(1, &shadowMap.fbo);
    if (shadowMap.depth) glDeleteTextures(1, &shadowMap.depth);
    shadowMap = ShadowMap{};
}

void GlRenderBackend::DrawSky(const Camera& camera) {
    // Horizontal bands across the viewport, each edge coloured by the elevation of its view ray.
    const Quaternion rotation = camera.GetTransform()->Rotation();
    // Half the height of the view at distance 1. Limiting the angle keeps the tangent finite. At
    // 60 degrees it is 0.577, and for a level camera the top edge then looks at an elevation of
    // 0.5.
    const float tanHalf = std::tan(Mathf::Clamp(camera.FieldOfView(), 0.01f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    constexpr int kBands = 24;
    // With the depth test off no depth is written either, so the sky stays behind everything drawn
    // after it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The vertices are already in clip space, so the matrix is the identity.
    BatchBegin(Matrix4x4::Identity());
    auto colorAt = [&](float ndcY) {
        // The ray goes through the middle of the row; bands are straight and level on screen even
        // when the camera is rolled.
        const Vector3 dir = (rotation * Vector3(0, ndcY * tanHalf, 1)).Normalized();
        return SkyColor(dir.y);
    };
    for (int i = 0; i < kBands; ++i) {
        const float y0 = -1.0f + 2.0f * static_cast<float>(i) / kBands;
        const float y1 = -1.0f + 2.0f * static_cast<float>(i + 1) / kBands;
        const Color c0 = colorAt(y0), c1 = colorAt(y1);
        const BatchVertex a{-1, y0, 0, 0, 0, c0.r, c0.g, c0.b, 1};
        const BatchVertex b{-1, y1, 0, 0, 0, c1.r, c1.g, c1.b, 1};
        const BatchVertex c{1, y1, 0, 0, 0, c1.r, c1.g, c1.b, 1};
        const BatchVertex d{1, y0, 0, 0, 0, c0.r, c0.g, c0.b, 1};
        BatchTriangle(a, b, c, whiteTexture, 0);
        BatchTriangle(a, c, d, whiteTexture, 0);
    }
    // Sent at once, because the caller goes on to draw meshes directly, without the batch.
    BatchFlush();
}

// Draws one mesh with the settings of material slot 0. It relies on DrawCamera for the light
// uniforms, shadow uniforms, blending and depth state, and on shadowMatrix belonging to the
// current camera.
void GlRenderBackend::DrawRenderer(Renderer& renderer, const Matrix4x4& viewProjection, bool blended) {
    MeshEntry* mesh = MeshFor(renderer.GetMesh());
    if (!mesh) return;
    const std::shared_ptr<Material> material = renderer.SharedMaterial(0);
    const Matrix4x4 model = renderer.GetTransform()->LocalToWorldMatrix();
    glUseProgram(meshProgram.id);
    SetMatrix(meshProgram.Uniform("uMvp"), viewProjection * model);
    SetMatrix(meshProgram.Uniform("uShadowMatrix"), shadowMatrix * model);
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // halves the normal's x. The shader normalises the length afterwards.
    SetMatrix(meshProgram.Uniform("uNormalMatrix"), model.Inverse().Transpose());
    Color color = Color::White();
    Color emission{0, 0, 0, 1};
    Color dim = Color::White();
    float band = 0.5f;
    int shading = 0;
    unsigned texture = whiteTexture;
    bool decal = false;
    // Without a material the mesh is drawn white, lit and untextured, using the defaults above.
    if (material) {
        shading = ShadingOf(material->GetShader().get());
        color = renderer.ResolvedColor(0, MainColorName(*material));
        emission = renderer.ResolvedColor(0, "_EmissionColor");
        // Emission counts only when the material declares or stores it; otherwise it is forced to
        // black, whatever the lookup returned.
        if (!material->HasProperty("_EmissionColor") && !material->Colors().count("_EmissionColor")) {
            emission = {0, 0, 0, 1};
        }
        if (shading == 2) {
            dim = renderer.ResolvedColor(0, "_ColorDim");
            band = renderer.ResolvedFloat(0, "_SelfShadingSize");
        }
        if (auto t = renderer.ResolvedTexture(0, MainTextureName(*material))) {
            texture = TextureFor(t);
            if (!texture) texture = whiteTexture;
        }
        decal = material->IsKeywordEnabled("_DECAL");
    }
    // Opaque meshes ignore the colour's alpha, since blending is off and the value would be
    // written to the target as it is.
    glUniform4f(meshProgram.Uniform("uColor"), color.r, color.g, color.b, blended ? color.a : 1.0f);
    glUniform3f(meshProgram.Uniform("uEmission"), emission.r, emission.g, emission.b);
    glUniform3f(meshProgram.Uniform("uDim"), dim.r, dim.g, dim.b);
    glUniform1f(meshProgram.Uniform("uBand"), band);
    glUniform1i(meshProgram.Uniform("uShading"), shading);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (decal) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The negative offset pulls the decal slightly towards the viewer, so it wins the depth
        // test against the surface it lies on.
        glPolygonOffset(-1.0f, -4.0f);
    }
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Switched off right away so that the next mesh is not shifted.
    if (decal) glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats.drawCalls;
    stats.triangles += mesh->indexCount / 3;
}

// Draws a rim of constant pixel width around each outlined object, including its child renderers.
// It runs last and without depth test, so rims show through whatever stands in front. The stencil
// is used anew for each outline.
void GlRenderBackend::DrawOutlines(const Camera& camera, const RenderSystem& scene,
                                   const Matrix4x4& viewProjection, int outWidth, int outHeight) {
    const std::vector<Outline*> outlines = scene.Outlines();
    if (outlines.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (Outline* outline : outlines) {
        std::vector<Renderer*> parts = outline->Owner()->GetComponentsInChildren<Renderer>(false);
        // Filters out parts that are disabled, on layers the camera skips, or without a usable
        // mesh. The loops below rely on this and use the result of MeshFor without a null check.
        std::erase_if(parts, [&](Renderer* r) {
            return !r->IsActiveAndEnabled() || !camera.DrawsLayer(r->Owner()->Layer()) ||
                   !MeshFor(r->GetMesh());
        });
        if (parts.empty()) continue;
        // The body's silhouette into the stencil, then the widened body where the stencil is empty.
        glStencilMask(0xFF);
        // Without this clear an earlier object's silhouette would punch a hole in this one's rim.
        // The camera's scissor still limits the clear.
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glUseProgram(outlineProgram.id);
        // No extrusion in the first pass, so the stencil marks exactly the pixels the body covers.
        glUniform2f(outlineProgram.Uniform("uExtrude"), 0, 0);
        for (Renderer* r : parts) {
            MeshEntry* m = MeshFor(r->GetMesh());
            SetMatrix(outlineProgram.Uniform("uMvp"),
                      viewProjection * r->GetTransform()->LocalToWorldMatrix());
            glBindVertexArray(m->vao);
            glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The second pass draws only where no part of the body was marked, which leaves just the
        // rim. Parts share one silhouette, so no lines appear between them.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        const Color c = outline->GetColor();
        glUniform4f(outlineProgram.Uniform("uColor"), c.r, c.g, c.b, c.a);
        // The viewport is 2 units wide in normalised coordinates, so pixels convert by 2 / size: 3
        // pixels on a height of 1080 give 0.0056.
        glUniform2f(outlineProgram.Uniform("uExtrude"),
                    2.0f * outline->Width() / static_cast<float>(outWidth),
                    2.0f * outline->Width() / static_cast<float>(outHeight));
        for (Renderer* r : parts) {
            MeshEntry* m = MeshFor(r->GetMesh());
            SetMatrix(outlineProgram.Uniform("uMvp"),
                      viewProjection * r->GetTransform()->LocalToWorldMatrix());
            glBindVertexArray(m->vao);
            glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            stats.triangles += m->indexCount / 3;
        }
        glBindVertexArray(0);
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Ages and moves the living particles, removes the expired ones, then adds or drops particles
// until their number equals the system's own count. The positions exist only for drawing.
void GlRenderBackend::AdvanceParticles(ParticleVisual& visual, ParticleSystem& system, double now) {
    // Never negative, so a clock that jumps back does not rewind the particles, and at most half a
    // second, so a long pause does not fling them away in one step.
    const float dt = static_cast<float>(std::clamp(now - visual.lastTime, 0.0, 0.5));
    visual.lastTime = now;
    for (Particle& p : visual.particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(visual.particles, [](const Particle& p) { return p.age >= p.life; });
    // The render model says how many particles live; the visuals follow its count.
    const size_t target = static_cast<size_t>(std::max(0, system.ParticleCount()));
    // New particles are appended, so the front holds the oldest, and those go first.
    if (visual.particles.size() > target) {
        visual.particles.erase(
            visual.particles.begin(),
            visual.particles.begin() + static_cast<long>(visual.particles.size() - target));
    }
    // Cannot wrap below zero, because any surplus was removed just above.
    const size_t spawn = target - visual.particles.size();
    const Transform* t = system.GetTransform();
    const Vector3 origin = t->Position();
    const Vector3 axis = t->Forward();
    // Five or more new particles in one step are treated as a burst, fewer as a steady stream.
    const bool burst = spawn >= 5;
    Color tint = system.StartColor();
    if (const auto& m = system.GetMaterial()) tint = Multiply(tint, m->MainColor());
    for (size_t i = 0; i < spawn; ++i) {
        Particle p;
        Vector3 dir{Random01(visual.seed) * 2 - 1, Random01(visual.seed) * 2 - 1,
                    Random01(visual.seed) * 2 - 1};
        // A random vector of almost no length cannot be normalised, so the emitter's forward
        // replaces it.
        if (dir.SqrMagnitude() < 1e-6f) dir = axis;
        dir = dir.Normalized();
        // Bursts spread in every direction; a steady stream leaves along the emitter's forward in a cone.
        if (!burst) dir = (axis + dir * 0.45f).Normalized();
        const FloatRange speed = system.StartSpeed();
        const FloatRange size = system.StartSize();
        p.position = origin;
        p.velocity = dir * (speed.min + (speed.max - speed.min) * Random01(visual.seed));
        // The lower bound keeps the division by life in DrawParticles defined.
        p.life = std::max(0.05f, system.StartLifetimeMax());
        p.size = size.min + (size.max - size.min) * Random01(visual.seed);
        // The colour is fixed at birth, so later changes of the start colour affect new particles
        // only.
        p.color = tint;
        visual.particles.push_back(p);
    }
}

// Draws every particle as a quad facing the camera, through the shared batch. Depth writing was
// already switched off by DrawCamera, and the particles are not sorted by distance.
void GlRenderBackend::DrawParticles(const Camera& camera, const RenderSystem& scene,
                                    const Matrix4x4& viewProjection) {
    const std::vector<ParticleSystem*> systems = scene.ParticleSystems();
    if (systems.empty()) return;
    World* world = World::Current();
    const double now = world ? world->GetClock().time : 0.0;
    const Quaternion rotation = camera.GetTransform()->Rotation();
    const Vector3 right = rotation * Vector3::Right();
    const Vector3 up = rotation * Vector3::Up();
    glDisable(GL_CULL_FACE);
    BatchBegin(viewProjection);
    for (ParticleSystem* system : systems) {
        if (!camera.DrawsLayer(system->Owner()->Layer())) continue;
        auto it = std::find_if(particleVisuals.begin(), particleVisuals.end(),
                               [system](const ParticleVisual& v) { return v.system.Get() == system; });
        if (it == particleVisuals.end()) {
            ParticleVisual v;
            v.system = system;
            v.lastTime = now;
            // The seed depends on the place in the list, so systems that start together do not
            // spread in the same pattern.
            v.seed = 0x9E3779B9u ^ static_cast<unsigned>(particleVisuals.size() * 7919u + 1u);
            particleVisuals.push_back(std::move(v));
            it = particleVisuals.end() - 1;
        }
        // Several cameras may draw the same system in one frame; only the first one moves its
        // particles. An empty visual is advanced again, which adds no time but picks up particles
        // that were just emitted.
        if (it->lastUsed != frameNumber || it->particles.empty()) {
            AdvanceParticles(*it, *system, now);
            it->lastUsed = frameNumber;
        }
        unsigned texture = particleTexture;
        if (const auto& m = system->GetMaterial()) {
            if (auto t = m->MainTexture()) texture = TextureFor(t);
        }
        for (const Particle& p : it->particles) {
            // Falls from 1 at birth to 0 at the end. Times 1.5 and clamped, a particle keeps its
            // full alpha for the first third of its life; at 80 percent it has 0.3 left.
            const float fade = 1.0f - p.age / p.life;
            Color c = p.color;
            c.a *= Mathf::Clamp01(fade * 1.5f);
            // Half the size to each side, so size is the full edge length of the quad.
            const Vector3 r = right * (p.size * 0.5f);
            const Vector3 u = up * (p.size * 0.5f);
            const Vector3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                        p.position + r - u};
            const float uv[4] = {0, 0, 1, 1};
            BatchQuad(corners, uv, c, texture, 0);
        }
    }
    BatchFlush();
}

// Turns a line of points into a ribbon of quads that faces the eye and blends width and colour
// from start to end. It only queues triangles; the caller begins and flushes the batch. Fewer than
// two points draw nothing.
void GlRenderBackend::AddStrip(const std::vector<Vector3>& points, const Vector3& eye, float startWidth,
                               float endWidth, Color startColor, Color endColor, bool loop) {
    std::vector<Vector3> p = points;
    // Repeating the first point closes the ring, so four points give five entries and four
    // segments.
    if (loop && p.size() > 2) p.push_back(p.front());
    if (p.size() < 2) return;
    const size_t n = p.size();
    std::vector<Vector3> left(n), rightSide(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its predecessor to its successor, which smooths
        // corners. At the ends the missing neighbour is replaced by the point itself.
        const Vector3 prev = p[i == 0 ? 0 : i - 1];
        const Vector3 next = p[i + 1 < n ? i + 1 : n - 1];
        Vector3 tangent = next - prev;
        if (tangent.SqrMagnitude() < 1e-12f) tangent = Vector3::Right();
        // Perpendicular to both the line and the view ray, so the ribbon shows its full width.
        // When the line points straight at the eye the product vanishes, and any perpendicular
        // will do.
        Vector3 side = Vector3::Cross(tangent, eye - p[i]);
        if (side.SqrMagnitude() < 1e-12f) side = Vector3::AnyPerpendicular(tangent);
        // Progress is counted in points, not in length, so unevenly spaced points change width and
        // colour unevenly. There are at least two points here, so the divisor is never 0.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float width = startWidth + (endWidth - startWidth) * t;
        side = side.Normalized() * (width * 0.5f);
        left[i] = p[i] - side;
        rightSide[i] = p[i] + side;
        colors[i] = {
            startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
    }
    // Neighbouring segments use the same two edge points, so no gap opens at a bend.
    for (size_t i = 0; i + 1 < n; ++i) {
        const Color a = colors[i], b = colors[i + 1];
        const BatchVertex l0{left[i].x, left[i].y, left[i].z, 0, 0, a.r, a.g, a.b, a.a};
        const BatchVertex r0{rightSide[i].x, rightSide[i].y, rightSide[i].z, 0, 1, a.r, a.g, a.b, a.a};
        const BatchVertex l1{left[i + 1].x, left[i + 1].y, left[i + 1].z, 1, 0, b.r, b.g, b.b, b.a};
        const BatchVertex r1{
            rightSide[i + 1].x, rightSide[i + 1].y, rightSide[i + 1].z, 1, 1, b.r, b.g, b.b, b.a};
        BatchTriangle(l0, r0, r1, whiteTexture, 0);
        BatchTriangle(l0, r1, l1, whiteTexture, 0);
    }
}

// Lines and trails all use the white texture, so they share one batch and usually a single draw
// call.
void GlRenderBackend::DrawStrips(const Camera& camera, const RenderSystem& scene,
                                 const Matrix4x4& viewProjection) {
    const Vector3 eye = camera.GetTransform()->Position();
    // A ribbon's winding depends on the direction of its points and on the eye, so culling could
    // remove it.
    glDisable(GL_CULL_FACE);
    BatchBegin(viewProjection);
    auto tintOf = [](const std::shared_ptr<Material>& m) { return m ? m->MainColor() : Color::White(); };
    for (LineRenderer* line : scene.Lines()) {
        if (!camera.DrawsLayer(line->Owner()->Layer()) || line->PositionCount() < 2) continue;
        std::vector<Vector3> points;
        for (int i = 0; i < line->PositionCount(); ++i) points.push_back(line->WorldPosition(i));
        const Color tint = tintOf(line->GetMaterial());
        AddStrip(points, eye, line->StartWidth() * line->WidthMultiplier(),
                 line->EndWidth() * line->WidthMultiplier(), Multiply(line->StartColor(), tint),
                 Multiply(line->EndColor(), tint), line->Loop());
    }
    for (TrailRenderer* trail : scene.Trails()) {
        if (!camera.DrawsLayer(trail->Owner()->Layer()) || trail->PositionCount() < 2) continue;
        // Newest point first: the start width and colour belong to the head.
        std::vector<Vector3> points;
        for (int i = trail->PositionCount() - 1; i >= 0; --i) points.push_back(trail->GetPosition(i));
        const Color tint = tintOf(trail->GetMaterial());
        AddStrip(points, eye, trail->StartWidth() * trail->WidthMultiplier(),
                 trail->EndWidth() * trail->WidthMultiplier(), Multiply(trail->StartColor(), tint),
                 Multiply(trail->EndColor(), tint), false);
    }
    // Sent while the blended state is still active and before the particles, which therefore
    // appear on top.
    BatchFlush();
}

}  // namespace Engine
