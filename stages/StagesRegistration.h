#pragma once
// The stages' part of the scenes: the stage, stage-flow and spawn managers of "Game".

void RegisterStages();
