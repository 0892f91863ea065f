// Starts a program and reports, in milliseconds, how long after its start its first window
// shows a pixel that is not black, then the start on the monotonic clock (milliseconds).
// Usage: first_frame [-e] PROGRAM [ARGS...] (DISPLAY must be set); with -e the program's
// stderr is kept (its start-trace marks, say), else it goes to /dev/null as its stdout does.
// The program is stopped (SIGTERM) once the pixel is seen; exit 1 when no window draws in 20 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int Drawn(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return 0;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return 0;
    int found = 0;
    for (int y = 0; y < image->height && !found; ++y)
        for (int x = 0; x < image->width; ++x)
            if (XGetPixel(image, x, y) & 0xFFFFFF) {
                found = 1;
                break;
            }
    XDestroyImage(image);
    return found;
}

static int Ignore(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

int main(int argc, char** argv) {
    const int keepStderr = argc > 1 && strcmp(argv[1], "-e") == 0;
    argv += keepStderr;
    argc -= keepStderr;
    if (argc < 2) {
        fprintf(stderr, "usage: first_frame [-e] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(Ignore);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    const double start = Now();
    pid_t child = fork();
    if (child == 0) {
        // The program's own output stays off the figure printed here.
        FILE* null = fopen("/dev/null", "w");
        if (null) {
            dup2(fileno(null), 1);
            if (!keepStderr) dup2(fileno(null), 2);
        }
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    Window windows[64];
    int count = 0;
    double drawn = -1;
    while (Now() - start < 20000 && drawn < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && count < 64) windows[count++] = event.xmap.window;
        }
        for (int i = 0; i < count && drawn < 0; ++i)
            if (Drawn(display, windows[i])) drawn = Now() - start;
        if (drawn < 0) {
            int status;
            if (waitpid(child, &status, WNOHANG) == child) break;
            usleep(200);
        }
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    if (drawn < 0) {
        fprintf(stderr, "first_frame: no window drew\n");
        return 1;
    }
    printf("%.2f %.3f\n", drawn, start);
    return 0;
}
