// Draws the kinds of immediate-mode drawing the game does, each in its own 200x200 cell of an
// 800x800 WebGL 2 canvas, reads back chosen pixels at once and hands them to the page as
// Module.samples (name -> [r, g, b, a]); gl_probe_test.js holds what each must be.
#include <GL/gl.h>
#include <GL/glu.h>
#include <emscripten/emscripten.h>

extern "C" int webPageCreateContext(int depthBits);

namespace {

// Cells: column 0..3 from the left, row 0..3 from the bottom (GL window coordinates).
void cell(int column, int row) {
    glViewport(column * 200, row * 200, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void quad(float left, float bottom, float right, float top, float z = 0.0f) {
    glVertex3f(left, bottom, z);
    glVertex3f(right, bottom, z);
    glVertex3f(right, top, z);
    glVertex3f(left, top, z);
}

void sample(const char* name, int x, int y) {
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EM_ASM({ Module.samples[UTF8ToString($0)] = Array.of($1, $2, $3, $4); }, name, pixel[0],
           pixel[1], pixel[2], pixel[3]);
}

// How many of the 21 pixels around (x, y), a column or a row, are yellow: one where a line
// crosses them.
void sampleLine(const char* name, int x, int y, bool column) {
    unsigned char pixels[21 * 4];
    if (column) {
        glReadPixels(x, y - 10, 1, 21, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        glReadPixels(x - 10, y, 21, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    int yellow = 0;
    for (int i = 0; i < 21; ++i) {
        const unsigned char* p = pixels + i * 4;
        yellow += p[0] > 200 && p[1] > 200 && p[2] < 60;
    }
    EM_ASM({ Module.samples[UTF8ToString($0)] = $1; }, name, yellow);
}

void drawCells() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);

    // Two quads in one block, a colour given once before each.
    cell(0, 2);
    glBegin(GL_QUADS);
    glColor3f(1, 0, 0);
    quad(-1, -1, 0, 1);
    glColor3f(0, 1, 0);
    quad(0, -1, 1, 1);
    glEnd();

    // Triangles in the colour set before the block: the lower left half.
    cell(1, 2);
    glColor3f(0, 0, 1);
    glBegin(GL_TRIANGLES);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();

    // Lines, one colour for the block, as the minimap draws them.
    cell(2, 2);
    glBegin(GL_LINES);
    glColor3f(1, 1, 0);
    glVertex3f(-1, 0.005f, 0);
    glVertex3f(1, 0.005f, 0);
    glVertex3f(0.005f, -1, 0);
    glVertex3f(0.005f, 1, 0);
    glEnd();

    // Byte colours, as the car's nose.
    cell(3, 2);
    glBegin(GL_QUADS);
    glColor3ub(8, 232, 240);
    quad(-1, -1, 1, 1);
    glEnd();

    // Out-of-range float colours are clamped, as the marker's are.
    cell(0, 1);
    glBegin(GL_QUADS);
    glColor3f(255, 0, 255);
    quad(-1, -1, 1, 1);
    glEnd();

    // A textured quad added onto a floor, as the exhaust glows: 128 grey, opaque, times
    // (1, 0.5, 0) onto (0, 0, 0.3) gives (128, 64, 77).
    cell(1, 1);
    glBegin(GL_QUADS);
    glColor3f(0, 0, 0.3f);
    quad(-1, -1, 1, 1);
    glEnd();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    unsigned char texels[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
        texels[i * 4 + 0] = texels[i * 4 + 1] = texels[i * 4 + 2] = 128;
        texels[i * 4 + 3] = 255;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBegin(GL_QUADS);
    glColor4f(1, 0.5f, 0, 1);
    glTexCoord2f(0, 0);
    glVertex3f(-0.5f, -0.5f, 0);
    glTexCoord2f(1, 0);
    glVertex3f(0.5f, -0.5f, 0);
    glTexCoord2f(1, 1);
    glVertex3f(0.5f, 0.5f, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-0.5f, 0.5f, 0);
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);

    // The camera: the projection multiplied onto a flip of y, the eye 5 units up +z looking
    // at the origin. A white quad at the origin lands in the middle, a green one at y = 1
    // lands below it (flipped), a red one at x = 1 right of it.
    cell(2, 1);
    glMatrixMode(GL_PROJECTION);
    glScalef(1, -1, 1);
    gluPerspective(45.0, 1.0, double(0.1f), 100.0);
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);
    glBegin(GL_QUADS);
    glColor3f(1, 1, 1);
    quad(-0.1f, -0.1f, 0.1f, 0.1f);
    glColor3f(0, 1, 0);
    quad(-0.1f, 0.9f, 0.1f, 1.1f);
    glColor3f(1, 0, 0);
    quad(0.9f, -0.1f, 1.1f, 0.1f);
    glEnd();
}

// Two quads side by side, interleaved as the walls' slabs are: position, then colour bytes.
struct ArrayVertex {
    float x, y, z;
    unsigned char red, green, blue, unused;
};
ArrayVertex slabs[8];

void setSlabs(const unsigned char left[3], const unsigned char right[3]) {
    const float corners[4][2] = {{-1, -1}, {0, -1}, {0, 1}, {-1, 1}};
    for (int i = 0; i < 8; ++i) {
        const unsigned char* colour = i < 4 ? left : right;
        slabs[i] = {corners[i % 4][0] + (i < 4 ? 0 : 1),
                    corners[i % 4][1],
                    0,
                    colour[0],
                    colour[1],
                    colour[2],
                    0};
    }
}

void drawSlabs() {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(ArrayVertex), &slabs[0].x);
    glColorPointer(3, GL_UNSIGNED_BYTE, sizeof(ArrayVertex), &slabs[0].red);
    glDrawArrays(GL_QUADS, 0, 8);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Vertex arrays as the walls use them: quads with byte colours,
// the same drawn again, an immediate-mode quad right after them, the memory changed and drawn
// again, and lines in the current colour.
void drawArrayCells() {
    const unsigned char white[3] = {255, 255, 255};
    const unsigned char red[3] = {255, 0, 0};
    const unsigned char green[3] = {0, 255, 0};
    const unsigned char blue[3] = {0, 0, 255};
    cell(3, 1);
    setSlabs(white, red);
    drawSlabs();

    cell(3, 0);
    drawSlabs();  // unchanged: from what was kept of the first draw

    cell(0, 0);
    glBegin(GL_QUADS);
    glColor3f(0, 0, 1);
    quad(-1, -1, 1, 1);
    glEnd();

    cell(1, 0);
    setSlabs(green, blue);
    drawSlabs();

    cell(2, 0);
    static const float lines[4][3] = {
        {-1, 0.005f, 0}, {1, 0.005f, 0}, {0.005f, -1, 0}, {0.005f, 1, 0}};
    glColor3f(1, 1, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(lines[0]), lines);
    glDrawArrays(GL_LINES, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The matrices as the car and the minimap use them: a turn about z, and a push and pop
// around a move that must not outlast the pop.
void drawMatrixCells() {
    cell(0, 3);
    glPushMatrix();
    glRotatef(90.0f, 0.0f, 0.0f, 1.0f);  // +x turns to +y
    glBegin(GL_QUADS);
    glColor3f(1, 0, 0);
    quad(0.5f, -0.2f, 0.9f, 0.2f);
    glEnd();
    glPopMatrix();

    cell(1, 3);
    glPushMatrix();
    glTranslatef(0.5f, 0.0f, 0.0f);
    glPushMatrix();
    glTranslatef(5.0f, 5.0f, 0.0f);
    glPopMatrix();
    glBegin(GL_QUADS);
    glColor3f(0, 1, 0);
    quad(-0.2f, -0.2f, 0.2f, 0.2f);
    glEnd();
    glPopMatrix();
    glBegin(GL_QUADS);
    glColor3f(0, 0, 1);
    quad(-0.2f, -0.2f, 0.2f, 0.2f);
    glEnd();
}

void readSamples() {
    sample("quads first colour", 50, 500);
    sample("quads second colour", 150, 500);
    sample("triangles lower left", 240, 440);
    sample("triangles upper right", 360, 560);
    sampleLine("horizontal line", 450, 500, true);
    sampleLine("vertical line", 500, 450, false);
    sample("byte colour", 700, 500);
    sample("clamped colour", 100, 300);
    sample("additive texture", 300, 300);
    sample("floor beside texture", 210, 210);
    // 1 / (5 tan 22.5 degrees) of the half cell: 48 pixels off the middle.
    sample("camera centre", 500, 300);
    sample("camera above centre", 500, 348);
    sample("camera below centre", 500, 252);
    sample("camera right", 548, 300);
    sample("array quads first colour", 650, 300);
    sample("array quads second colour", 750, 300);
    sample("array drawn again", 650, 100);
    sample("immediate after arrays", 100, 100);
    sample("array changed first colour", 250, 100);
    sample("array changed second colour", 350, 100);
    sampleLine("array horizontal line", 450, 100, true);
    sampleLine("array vertical line", 500, 50, false);
    sample("turned quad above", 100, 770);
    sample("turned quad not right", 170, 700);
    sample("pushed move, popped inner", 350, 700);
    sample("popped move", 300, 700);
}

}  // namespace

int main() {
    EM_ASM({ Module.samples = {}; });
    if (webPageCreateContext(16) == 0) {
        EM_ASM({ Module.samples = null; });
        return 0;
    }
    drawCells();
    drawArrayCells();
    drawMatrixCells();
    readSamples();
    EM_ASM({ Module.probeDone = true; });
    return 0;
}
