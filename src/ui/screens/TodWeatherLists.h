#pragma once
// The theater's time-of-day and weather lists (weather\todtable.dat, weather\weathertable.dat).

void LoadTodWeatherLists();
void FreeTodWeatherLists();
