// An LD_PRELOAD library for benchmarks/window_frames.py: counts the GL draw calls of every frame
// shown (between two glXSwapBuffers) of any program and writes "frame calls" lines to the file
// named by ZS_GL_CALLS_FILE at exit. Built by benchmarks/gl_calls.cmake; not part of the game.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

typedef unsigned int GLenum;
typedef int GLint;
typedef int GLsizei;
typedef void* Display;
typedef unsigned long GLXDrawable;

static long g_calls = 0;
static long g_frames = 0;
static long* g_perFrame = 0;
static long g_capacity = 0;

static void record(void) {
    if (g_frames == g_capacity) {
        g_capacity = g_capacity ? g_capacity * 2 : 4096;
        long* grown = realloc(g_perFrame, (size_t)g_capacity * sizeof(long));
        if (!grown) return;
        g_perFrame = grown;
    }
    g_perFrame[g_frames++] = g_calls;
    g_calls = 0;
}

__attribute__((destructor)) static void writeCounts(void) {
    const char* name = getenv("ZS_GL_CALLS_FILE");
    // programs that start the one measured (/usr/bin/time) draw nothing: they leave the file alone
    if (!name || g_frames == 0) return;
    FILE* f = fopen(name, "w");
    if (!f) return;
    for (long i = 0; i < g_frames; ++i) fprintf(f, "%ld %ld\n", i + 1, g_perFrame[i]);
    fclose(f);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static void (*real)(GLenum, GLint, GLsizei) = 0;
    if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, "glDrawArrays");
    ++g_calls;
    real(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static void (*real)(GLenum, GLsizei, GLenum, const void*) = 0;
    if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, "glDrawElements");
    ++g_calls;
    real(mode, count, type, indices);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static void (*real)(Display*, GLXDrawable) = 0;
    if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, "glXSwapBuffers");
    record();
    real(display, drawable);
}
