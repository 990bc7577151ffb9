#pragma once
// The names of the game's sound files ("sounds/" + name + ".mp3" in the application directory).

namespace sudoku::sounds {

struct Sounds {
  static constexpr const char* Vitoria = "vitoria";
  static constexpr const char* Borracha = "borracha";
  static constexpr const char* Botao = "botao";
  static constexpr const char* PageFlip = "page_flip01";
  static constexpr const char* Rabisco = "rabisco01";
  static constexpr const char* Dica = "dica";
  static constexpr const char* Erro = "erro";
  static constexpr const char* Menu = "menu";
};

}  // namespace sudoku::sounds
