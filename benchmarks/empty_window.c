/* The baseline of window_frames.py's memory figure: an empty freeglut window of the game's size,
 * cleared and swapped every frame through the same Mesa driver, for the frames given (default 600).
 *   empty_window [frames] */
#include <GL/freeglut.h>
#include <stdlib.h>

static int g_frames = 600;
static int g_drawn = 0;

static void display(void) {
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    if (++g_drawn >= g_frames) glutLeaveMainLoop();
}

static void idle(void) { glutPostRedisplay(); }

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    if (argc > 1) g_frames = atoi(argv[1]);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(1366, 768);
    glutCreateWindow("empty");
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutDisplayFunc(display);
    glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
