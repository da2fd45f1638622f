/*
 * Finds the scenery area that holds a given BGL file by looking into the areas' folders one after
 * another. GetSceneryPath and GetSceneryName take the layer from GetSceneryLayer and turn it back
 * into a row index. Layer 0 can mean "not found" because the layers of rows start at 1.
 */
#include "library/scenerylibrary.h"

#include "library/scenerypaths.h"

namespace library {

qint32 SceneryLibrary::GetSceneryLayer(const QString &BGL_File, bool Lower, qint32 BGL_Size)
{
    if (!isLoaded())
        return 0;
    const int N = rowCount();
    for (int i = 0; i < N; ++i) {
        // Lower starts at the bottom row, so the lowest matching layer wins.
        const int index = Lower ? N - 1 - i : i;
        // Each area's folder is resolved (perhaps asking for its disc) and listed once.
        const QString resolved = ResolveCDPath(m_rows[index].folder());
        if (!resolved.isEmpty() && FolderHasBgl(resolved, BGL_File, BGL_Size, m_baseFolder))
            return layerOfRow(index);
    }
    return 0;
}

QString SceneryLibrary::GetSceneryPath(const QString &BGL_Name, qint32 BGL_Size, bool DeleteArea)
{
    if (!isLoaded())
        return QString();
    const int layer = GetSceneryLayer(BGL_Name, false, BGL_Size);
    if (layer == 0)
        return QString();
    // The inverse of layerOfRow: of 5 rows, layer 4 is index 1.
    const int index = rowCount() - layer;
    // Built from the stored text, not the disc-resolved one.
    const QString path = m_rows[index].folder();
    if (path.isEmpty())
        return QString();
    // path is a copy and outlives the row.
    if (DeleteArea)
        removeRow(index);
    return AreaBaseFolder(path, m_baseFolder);
}

QString SceneryLibrary::GetSceneryName(const QString &BGL_Name, qint32 BGL_Size)
{
    if (!isLoaded())
        return QString();
    const int layer = GetSceneryLayer(BGL_Name, false, BGL_Size);
    if (layer == 0)
        return QString();
    return m_rows[rowCount() - layer].text();
}

} // namespace library
