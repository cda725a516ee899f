#pragma once
// A grid of columns x rows nodes over a texture rectangle, drawn as
// (columns - 1) x (rows - 1) quads; moving nodes warps the picture. Each
// quad is drawn as two triangles, so a displaced cell stays whole.

#include <cstdint>
#include <vector>

#include "platform/engine.h"

inline constexpr int HGEDISP_NODE = 0;     // displacement from the node's rest place
inline constexpr int HGEDISP_TOPLEFT = 1;  // from the mesh's top-left corner
inline constexpr int HGEDISP_CENTER = 2;   // from the mesh's centre

class hgeDistortionMesh {
  public:
    hgeDistortionMesh(int columns, int rows);
    ~hgeDistortionMesh();
    hgeDistortionMesh(const hgeDistortionMesh&) = delete;
    hgeDistortionMesh& operator=(const hgeDistortionMesh&) = delete;

    void SetTexture(hTexture texture);
    void SetTextureRect(float x, float y, float w, float h);
    void SetBlendMode(int blend) { blendMode = blend; }
    // Every node back to its rest place with this colour and depth.
    void Clear(std::uint32_t colour = 0xFFFFFFFF, float z = 0.5f);
    void SetDisplacement(int column, int row, float dx, float dy, int reference);
    void SetColor(int column, int row, std::uint32_t colour);
    void Render(float x, float y);

    // A node's place relative to the mesh's top-left corner, and its colour.
    float nodeX(int column, int row) const;
    float nodeY(int column, int row) const;
    std::uint32_t nodeColour(int column, int row) const;
    int columns() const { return cols; }
    int rows() const { return rowCount; }

  private:
    struct node {
        float x = 0, y = 0, z = 0.5f;
        std::uint32_t col = 0xFFFFFFFF;
        float tx = 0, ty = 0;
    };
    bool valid(int column, int row) const {
        return column >= 0 && column < cols && row >= 0 && row < rowCount;
    }
    node& at(int column, int row) { return nodes[static_cast<std::size_t>(row * cols + column)]; }
    const node& at(int column, int row) const {
        return nodes[static_cast<std::size_t>(row * cols + column)];
    }

    hgeEngine* hge;
    int cols, rowCount;
    std::vector<node> nodes;
    hTexture texture = 0;
    float texX = 0, texY = 0, texW = 0, texH = 0;
    float cellW = 0, cellH = 0;
    int blendMode = blendDefault;
};
