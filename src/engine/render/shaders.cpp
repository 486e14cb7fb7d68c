/*
 * These GLSL ES 3.00 sources fall into vertex and fragment pairs that must agree on the names and
 * types they pass on. The mesh and depth programs read shared attributes from the same locations
 * and place vertices by the same formula. The mesh shader squares its surface, sky, ground and
 * horizon colours before lighting and takes the root at the end, an approximate gamma; the sky and
 * flat shaders use colours as given.
 */
#include "engine/render/shaders.h"

namespace engine::shaders {

// Stretch is applied before the instance's matrix, so a bevel or cap keeps its form. Dividing the
// normal by each column's squared length and then multiplying by the matrix gives the inverse
// scale: at scale 2 along x, its x part becomes 2/4, or half. This holds for matrices without
// shear, and the 1e-8 floor avoids dividing by zero on a flattened axis. The shadow is looked up
// 0.04 units out along the normal, which keeps a surface from shading itself.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iColumn0;
layout(location = 3) in vec4 iColumn1;
layout(location = 4) in vec4 iColumn2;
layout(location = 5) in vec4 iColumn3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
layout(location = 8) in vec3 aOffset;
layout(location = 9) in vec4 iStretch;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec3 vLocal;
out vec4 vParams;
out vec4 vShadow;
void main() {
  mat4 model = mat4(iColumn0, iColumn1, iColumn2, iColumn3);
  vec3 local = aPosition * iStretch.xyz + aOffset * iStretch.w;
  vec4 world = model * vec4(local, 1.0);
  vec3 scale2 = vec3(dot(iColumn0.xyz, iColumn0.xyz), dot(iColumn1.xyz, iColumn1.xyz), dot(iColumn2.xyz, iColumn2.xyz));
  vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
  vWorld = world.xyz;
  vColor = iColor;
  vLocal = local;
  vParams = iParams;
  vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * 0.04, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// vParams.x keeps a share of the turn about local y: 0.25 leaves the quarter from -z to -x.
// vParams.z drops cells by their rank in the pattern, 6 of 16 at 0.5. vParams.y above 0.5 returns
// the plain colour before light and fog. Points outside the shadow map count as lit; inside, four
// lookups are averaged to soften the edge. Full fog ends as the root of uHorizon squared, so it
// meets the sky's own horizon colour.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec3 vLocal;
in vec4 vParams;
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uHorizon;
uniform float uAmbient;
uniform vec3 uCamera;
uniform vec2 uFog;
out vec4 fragment;
void main() {
  if (vParams.x < 0.999) {
    float turn = atan(vLocal.x, vLocal.z) / 6.2831853 + 0.5;
    if (turn > vParams.x) discard;
  }
  // Faded out of the way of the view: up to three pixels in four left out, in an even pattern of 4 by 4.
  if (vParams.z > 0.0) {
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    int order[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
    if (float(order[cell.y * 4 + cell.x]) < vParams.z * 12.0) discard;
  }
  if (vParams.y > 0.5) {
    fragment = vColor;
    return;
  }
  vec3 albedo = vColor.rgb * vColor.rgb;
  vec3 normal = normalize(vNormal);
  float facing = dot(normal, uToSun);
  float lit = 1.0;
  vec3 coordinates = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (uShadowStrength > 0.0 && all(greaterThan(coordinates, vec3(0.0))) && all(lessThan(coordinates, vec3(1.0)))) {
    float d = uShadowTexel * 0.75;
    float sum = texture(uShadowMap, coordinates + vec3(-d, -d, 0.0)) + texture(uShadowMap, coordinates + vec3(d, -d, 0.0))
              + texture(uShadowMap, coordinates + vec3(-d, d, 0.0)) + texture(uShadowMap, coordinates + vec3(d, d, 0.0));
    lit = sum * 0.25;
  }
  float sun = max(facing, 0.0) * mix(1.0, lit, uShadowStrength);
  vec3 sky = uSkyColor * uSkyColor, ground = uGroundColor * uGroundColor;
  vec3 ambient = mix(ground, sky, normal.y * 0.5 + 0.5) * uAmbient;
  vec3 color = albedo * (ambient + uSunColor * sun);
  float fog = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, 0.01), 0.0, 1.0);
  color = mix(color, uHorizon * uHorizon, fog);
  fragment = vec4(sqrt(color), vColor.a);
}
)";

// The position must be worked out just as in kMeshVertex, or shadows would come away from their
// shapes.
const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iColumn0;
layout(location = 3) in vec4 iColumn1;
layout(location = 4) in vec4 iColumn2;
layout(location = 5) in vec4 iColumn3;
layout(location = 8) in vec3 aOffset;
layout(location = 9) in vec4 iStretch;
uniform mat4 uViewProjection;
void main() {
  vec3 local = aPosition * iStretch.xyz + aOffset * iStretch.w;
  gl_Position = uViewProjection * mat4(iColumn0, iColumn1, iColumn2, iColumn3) * vec4(local, 1.0);
}
)";

// Empty because depth is written without any colour output.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Needs no vertex buffer: vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the whole screen. With z equal to w it lies on the far plane, so over a depth
// cleared to 1 the depth test must let equal values pass.
const char* const kSkyVertex = R"(#version 300 es
out vec2 vPosition;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vPosition = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Each pixel's ray runs from the camera to its point on the far plane. Adding 0.12 to the height
// keeps the cloud coordinates bounded near the horizon, where the clouds also fade out. The noise
// weights sum to 1, so a cover of 0 gives no clouds, and 0.4 starts them at 0.6 and has them full
// at 0.78.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vPosition;
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uClouds;
uniform float uCover;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uTime;
out vec4 fragment;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), u.x), u.y);
}
void main() {
  vec4 far = uInverseViewProjection * vec4(vPosition, 1.0, 1.0);
  vec3 ray = normalize(far.xyz / far.w - uCamera);
  float up = ray.y;
  vec3 color = up > 0.0 ? mix(uHorizon, uTop, pow(up, 0.55)) : mix(uHorizon, uGround, clamp(-up * 5.0, 0.0, 1.0));
  if (up > 0.01) {
    vec2 uv = ray.xz / (up + 0.12) * 1.6 + vec2(uTime * 0.01, 0.0);
    float n = Noise(uv) * 0.55 + Noise(uv * 2.3) * 0.3 + Noise(uv * 5.1) * 0.15;
    float cloud = smoothstep(1.0 - uCover, 1.18 - uCover, n) * smoothstep(0.01, 0.15, up);
    color = mix(color, uClouds, cloud * 0.9);
  }
  float toward = max(dot(ray, uToSun), 0.0);
  color += uSunColor * (pow(toward, 400.0) * 0.8 + pow(toward, 12.0) * 0.12);
  fragment = vec4(color, 1.0);
}
)";

// Locations 1 and 2 hold other data here than in the mesh layout, so the two need separate
// attribute setups.
const char* const kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// A white texel leaves the vertex colour unchanged.
const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uImage;
out vec4 fragment;
void main() { fragment = texture(uImage, vUv) * vColor; }
)";

}  // namespace engine::shaders
