/*
 * Bends a texture over a grid of nodes and draws each cell as one quad. Neighbouring cells share
 * their corner nodes, so moving one node distorts up to four cells without opening gaps.
 * SetTextureRect computes the cell size that Clear and SetDisplacement place nodes by, and it
 * reads the texture's size, so the order is SetTexture, SetTextureRect, then displacements, then
 * Render.
 */
#include "gui/hge_distortion_mesh.h"

// Two nodes each way are the least that form a cell; fewer would also make SetTextureRect divide
// by zero.
hgeDistortionMesh::hgeDistortionMesh(int columns, int rows)
    : hge(hgeCreate(engineInterfaceVersion)),
      cols(columns < 2 ? 2 : columns),
      rowCount(rows < 2 ? 2 : rows),
      nodes(static_cast<std::size_t>(cols * rowCount)) {}

hgeDistortionMesh::~hgeDistortionMesh() {
    if (hge) hge->Release();
}

void hgeDistortionMesh::SetTexture(hTexture value) {
    texture = value;
}

void hgeDistortionMesh::SetTextureRect(float x, float y, float w, float h) {
    texX = x;
    texY = y;
    texW = w;
    texH = h;
    cellW = w / static_cast<float>(cols - 1);
    cellH = h / static_cast<float>(rowCount - 1);
    // With no texture the rectangle's own size is the divisor, so a rectangle at 0 spans
    // coordinates 0 to 1.
    float tw = w, th = h;
    if (hge && texture) {
        tw = static_cast<float>(hge->Texture_GetWidth(texture));
        th = static_cast<float>(hge->Texture_GetHeight(texture));
    }
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < cols; ++c) {
            // With 3 columns, x = 32 and w = 64 on a 128 wide texture, cellW is 32: tx runs 0.25,
            // 0.5, 0.75 while n.x runs 0, 32, 64. Earlier displacements are lost here; colour and
            // depth stay.
            node& n = at(c, r);
            n.tx = tw > 0 ? (x + static_cast<float>(c) * cellW) / tw : 0;
            n.ty = th > 0 ? (y + static_cast<float>(r) * cellH) / th : 0;
            n.x = static_cast<float>(c) * cellW;
            n.y = static_cast<float>(r) * cellH;
        }
}

void hgeDistortionMesh::Clear(std::uint32_t colour, float z) {
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < cols; ++c) {
            node& n = at(c, r);
            n.x = static_cast<float>(c) * cellW;
            n.y = static_cast<float>(r) * cellH;
            n.col = colour;
            n.z = z;
        }
}

void hgeDistortionMesh::SetDisplacement(int column, int row, float dx, float dy, int reference) {
    if (!valid(column, row)) return;
    node& n = at(column, row);
    // The reference picks the origin that dx and dy count from. The position is overwritten, so
    // repeated calls do not add up: with cellW 32, column 2 and dx 5 under HGEDISP_NODE give 69
    // each time.
    switch (reference) {
        case HGEDISP_NODE:
            n.x = static_cast<float>(column) * cellW + dx;
            n.y = static_cast<float>(row) * cellH + dy;
            break;
        case HGEDISP_CENTER:
            n.x = texW / 2 + dx;
            n.y = texH / 2 + dy;
            break;
        default:
            n.x = dx;
            n.y = dy;
            break;
    }
}

void hgeDistortionMesh::SetColor(int column, int row, std::uint32_t colour) {
    if (valid(column, row)) at(column, row).col = colour;
}

float hgeDistortionMesh::nodeX(int column, int row) const {
    return valid(column, row) ? at(column, row).x : 0;
}

float hgeDistortionMesh::nodeY(int column, int row) const {
    return valid(column, row) ? at(column, row).y : 0;
}

std::uint32_t hgeDistortionMesh::nodeColour(int column, int row) const {
    return valid(column, row) ? at(column, row).col : 0;
}

void hgeDistortionMesh::Render(float x, float y) {
    if (!hge) return;
    engineQuad quad;
    quad.tex = texture;
    quad.blend = blendMode;
    for (int r = 0; r + 1 < rowCount; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            // Corners go round the cell from the top left, matching the vertex order of the quad.
            const node* corners[4] = {&at(c, r), &at(c + 1, r), &at(c + 1, r + 1), &at(c, r + 1)};
            for (int i = 0; i < 4; ++i) {
                engineVertex& v = quad.v[i];
                v.x = x + corners[i]->x;
                v.y = y + corners[i]->y;
                v.z = corners[i]->z;
                v.col = corners[i]->col;
                v.tx = corners[i]->tx;
                v.ty = corners[i]->ty;
            }
            hge->Gfx_RenderQuad(&quad);
        }
}
