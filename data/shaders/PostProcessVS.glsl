// Common vertex stage of every post-processing effect: the full-screen quad arrives in clip space
// (-1..1) with texture coordinates 0..1 and identity matrices.
#version 120

void main() {
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
