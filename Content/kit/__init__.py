"""What every topic shares: the registry, the drawing toolkit and the machinery that turns both into files."""
