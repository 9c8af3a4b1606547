#pragma once

namespace velbric::assets {

/// Makes the textures of the pages read ahead (`TextureAtlasPage::readAhead`) whose reading has
/// ended, on the thread of the current GL context; a page of the same file then takes its texture
/// instead of uploading at its loading. The start calls it during its wait, so that the first
/// scene's pages are not uploaded after it. A page read as a bitmap, or whose reading failed, is
/// left to its loading. Pages still being read stay as they are.
void uploadPagesReadAhead();

/// Drops the textures made ahead that no page took, while their context is still there.
void forgetPagesReadAhead();

/// Drops the readings ahead that no page took: their pixels are freed once read.
void forgetReadingsAhead();

}  // namespace velbric::assets
