// The rigs' game folder filled with the sample content, as a player's installation holds it.
#pragma once

class TempGameFolder;

/// Installs the sample content into `folder`, mounts its archives in place of any mounted before and loads its
/// translated texts. Throws when the build has not made the content.
void UseSampleContent(const TempGameFolder& folder);
