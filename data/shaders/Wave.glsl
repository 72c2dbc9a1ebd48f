// The frame rippled sideways, moving with "time" (seconds); "amplitude" as a fraction of the frame.
#version 120

uniform sampler2D Texture0;
uniform float time;
uniform float amplitude = 0.01;

void main() {
    vec2 uv = gl_TexCoord[0].st;
    uv.x += sin(uv.y * 40.0 + time * 6.0) * amplitude;
    gl_FragColor = vec4(texture2D(Texture0, uv).rgb, 1.0);
}
