#version 300 es
// The default sprite look.
// "_Overlay": a colour laid over the sprite, its alpha the strength; the
// sprite's own alpha is kept, so a flashing enemy keeps its silhouette.
// "_Disolve": 0 intact, 1 gone. Value noise in texture pixels decides which
// pixels burn first; a band just above the threshold glows in _EdgeColor.
// default _EdgeColor 1.0 0.62 0.22 1.0
// default _EdgeWidth 0.12
// default _NoiseScale 5.0
precision highp float;

uniform sampler2D uMainTex;
uniform vec2 uTexSize;
uniform vec4 _EdgeColor;
uniform float _EdgeWidth;
uniform float _NoiseScale;

in vec2 vUv;
in vec4 vColor;
in vec4 vOverlay;
in vec2 vDisolve;

out vec4 fragColor;

// A hash without sin(): the same on every GPU precision.
float Hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}

float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
  vec4 tex = texture(uMainTex, vUv) * vColor;
  vec3 rgb = mix(tex.rgb, vOverlay.rgb, vOverlay.a);
  float alpha = tex.a;
  float amount = vDisolve.x;
  if (amount >= 1.0) discard;
  if (amount > 0.0) {
    vec2 p = vUv * uTexSize / max(_NoiseScale, 0.5) + vec2(vDisolve.y * 7.0, vDisolve.y * 3.0);
    float n = Noise(p) * 0.65 + Noise(p * 2.7) * 0.35;
    float threshold = amount * (1.0 + _EdgeWidth);
    if (n < threshold - _EdgeWidth) discard;
    float edge = 1.0 - smoothstep(threshold - _EdgeWidth, threshold, n);
    rgb = mix(rgb, _EdgeColor.rgb, edge * _EdgeColor.a);
  }
  if (alpha <= 0.002) discard;
  fragColor = vec4(rgb * alpha, alpha);
}
