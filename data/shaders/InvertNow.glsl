// Negative of the frame at once, whatever the time.
#version 120

uniform sampler2D Texture0;

void main() {
    vec3 colour = texture2D(Texture0, gl_TexCoord[0].st).rgb;
    gl_FragColor = vec4(vec3(1.0) - colour, 1.0);
}
