// Box blur of 5x5 samples; "radius" is the distance between samples as a fraction of the frame.
#version 120

uniform sampler2D Texture0;
uniform float radius = 0.004;

void main() {
    vec2 centre = gl_TexCoord[0].st;
    vec3 sum = vec3(0.0);
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x)
            sum += texture2D(Texture0, centre + vec2(float(x), float(y)) * radius).rgb;
    gl_FragColor = vec4(sum / 25.0, 1.0);
}
