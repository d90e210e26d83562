#version 300 es
// Sprites, text, lines, trails and particles: world (or screen) positions
// already transformed on the CPU; per-vertex tint, overlay and dissolve.
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOverlay;
layout(location = 4) in vec2 aDisolve;  // amount, per-object noise seed

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;
out vec4 vOverlay;
out vec2 vDisolve;

void main() {
  vUv = aUv;
  vColor = aColor;
  vOverlay = aOverlay;
  vDisolve = aDisolve;
  gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
