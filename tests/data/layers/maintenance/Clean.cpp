void Clean();
