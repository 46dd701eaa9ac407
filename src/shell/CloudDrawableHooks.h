#pragma once
// The weather cells' cloud drawables: overcast tiles and cumulus clouds of the weather library,
// made for the cloud grid and put into its display list.
void RegisterCloudDrawables();
